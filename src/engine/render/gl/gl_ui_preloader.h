#pragma once
// Loads the interface's pictures and glyphs ahead of their first drawing.
//
// A picture or glyph first needed in the middle of a frame is uploaded into the
// atlas the frame's earlier draws read, and on a software rasteriser the upload
// waits until those draws are finished: a dialog opening (a level won) would
// cost its frame several such waits. Here, from the second frame on (never the
// first, which start-up waits for), one object tree a frame is walked, inactive
// parts included, before anything of that frame is drawn: first the canvases
// on screen, then each built template (the dialogs not yet shown; templates
// built later are taken as they come). Its sprites
// are loaded, and the glyphs of its texts (their own letters and the digits,
// which counters change to) are made at the size the interface draws them.
// Internal to the GL renderer.
#include <vector>

#include "engine/core/handle.h"
#include "engine/render/gl/gl_resources.h"

namespace engine {

class Canvas;
class GameObject;

class GlUiPreloader {
public:
    GlUiPreloader(GlTextureCache& textures, GlGlyphAtlas& glyphs)
        : textures_(textures)
        , glyphs_(glyphs)
    {
    }
    // Once a frame, before its drawing starts; next to nothing once all is loaded.
    void Step();

private:
    void Load(const GameObject& object, float scale);
    // The scale of the interface canvas, which templates are drawn on once shown.
    float InterfaceScale();

    GlTextureCache& textures_;
    GlGlyphAtlas& glyphs_;
    int frames_ = 0;
    Handle<GameObject> templates_;  // whose children are loaded up to nextTemplate_
    int nextTemplate_ = 0;
    std::vector<Canvas*> canvases_;
};

}  // namespace engine
