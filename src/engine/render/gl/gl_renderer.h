#pragma once
// The GL ES 3.0 renderer: draws the scene's cameras, meshes, particles and
// canvases into the current GL context's default framebuffer.
//
// A frame, in order:
// With dynamic resolution, steps 1 and 2 draw into a smaller target that is then
// stretched over the window before step 3.
//   1. the whole target is cleared to the first camera's clear colour (black without cameras);
//   2. cameras below kOverUiDepth, in increasing depth: each clears as its clear flags say (the first
//      one's colour clear is step 1), then draws the opaque meshes its culling mask sees, grouped
//      by mesh and material into one instanced call per group (render queue, then material, then
//      mesh, each group nearest first); in the first of them the root canvases with a negative
//      sorting order (the gradient background) follow at the far plane, behind the depth test, so
//      only the pixels no mesh covered are shaded; then transparent meshes far to near, then its
//      particles (without such a camera the background canvases are drawn first, under everything);
//   3. the interface's root canvases, in their drawing order, batched by texture;
//   4. cameras at kOverUiDepth or above, over the UI, clearing depth only (the "Actors" previews);
//   5. root canvases at Canvas::kOverlaySortingOrder or above (a full-screen advert), over everything.
// Colours: a renderer's property-block "_Color" when set, else its material's.
// Requires a current GL ES 3.0 context for its whole life.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/types.h"

namespace engine {

class GlRenderer {
public:
    // Cameras with at least this depth draw over the UI.
    static constexpr float kOverUiDepth = 1.0f;

    struct FrameStats {
        int drawCalls = 0;
        int meshInstances = 0;
        int particles = 0;
        int uiQuads = 0;
        float sceneScale = 1;  // the share of the width and height the scene was drawn at
        bool pixelLighting = true;  // meshes lit per pixel, or at their triangles' corners (dynamic quality)
        int sceneCovers = 0;  // opaque interface rectangles the scene was not shaded under
    };

    // Null with a reason when the context cannot run the shaders.
    static std::unique_ptr<GlRenderer> Create(std::string& error);
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Draws one frame at this drawable size; also sets the cameras' and the UI's screen size.
    // `fullResolution` draws the scene at full size whatever dynamic resolution chose
    // (a drawing for a screenshot).
    void Render(int width, int height, bool fullResolution = false);
    // Dynamic quality (off by default): when frames run over the budget, the cameras under
    // the UI light their meshes at the triangles' corners, and then draw into a smaller
    // target that is stretched to the window; the UI stays sharp (see ResolutionGovernor).
    // The time between Render calls is the frame time.
    void SetDynamicResolution(bool on, float frameBudgetSeconds = 1.0f / 60.0f);
    const FrameStats& lastFrame() const { return stats_; }

    // The sun: the direction its light travels, its colour, and the ambient light.
    void SetLight(const Vector3& direction, const Color& color, const Color& ambient);

    // The frame just drawn (before it is presented), RGBA rows top to bottom.
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const;
    bool SaveScreenshot(const std::string& path) const;

private:
    struct Impl;
    explicit GlRenderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
    FrameStats stats_;
};

}  // namespace engine
