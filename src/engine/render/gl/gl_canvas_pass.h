#pragma once
// The UI pass of the GL renderer: walks each root canvas in hierarchy order
// and draws its images, raw images and texts (with outlines) as textured
// quads, batched until the texture changes. Areas of one colour (plain
// rectangles, the middles of panels) are drawn by a program that reads no
// texture, and without blending where they are opaque: on a software
// rasteriser a full-screen dialog costs far less that way. For the same reason
// what is drawn before the largest opaque area (a dialog's panel) leaves out
// the part that area paints over. Internal to the GL renderer.
#include <GLES3/gl3.h>
#include <string>
#include <vector>

#include "engine/render/area_cut.h"
#include "engine/render/gl/gl_resources.h"
#include "engine/ui/rect.h"

namespace engine {

class Canvas;
class GameObject;
class Image;
class RawImage;
class Text;
struct UIPlacement;

class GlCanvasPass {
public:
    bool Init(std::string& error);
    ~GlCanvasPass();

    // Takes the frame's root canvases (one walk of the scene per frame).
    void CollectCanvases();
    // Which root canvases a Draw call takes, by sorting order: negative (behind
    // the 3D scene), from 0 (the interface), from Canvas::kOverlaySortingOrder
    // (over the cameras that draw over the interface).
    enum class Band { Behind, Interface, Overlay };
    // True when a collected root canvas is in the Behind band (a background).
    bool HasBehind() const;
    // Draws the collected root canvases of one band. `atFarPlane` puts them at the
    // far plane behind the depth test, so that drawn after the opaque meshes they
    // only fill the pixels those left empty.
    // Returns the number of draw calls; `quads` gains the quads drawn.
    int Draw(Band band, int& quads, bool atFarPlane = false);

    // The opaque plain areas the interface will cover this frame (a dialog's panel),
    // found before the scene is drawn. Drawn into the depth buffer at the near plane,
    // they keep the scene from being shaded where no pixel of it would be seen. Each
    // is taken a few pixels in from its edges, so that a scene drawn smaller and
    // stretched keeps every pixel it filters from.
    void CollectOccluders();
    // Writes them into the depth buffer of the current target (nothing when there are none).
    void DrawOccluders();
    int occluderCount() const { return static_cast<int>(occluders_.size() / 6); }
    // The largest of them, in clip space (false when there is none). What the interface
    // draws before it is drawn without the part it covers, and so can a stretched scene be.
    bool LargestCover(Edges& clip) const;

private:
    struct Vertex {
        float x, y, u, v;
        float r, g, b, a;
        float mode;  // 0 picture, 1 glyph coverage; +2 drawn grey
    };
    void DrawTree(const GameObject& object, const UIPlacement& placement);
    void DrawImage(const Image& image, const UIPlacement& placement);
    // The steps of DrawImage, each given the picture's rectangle after its aspect is kept.
    void DrawBorderedImage(const Image& image, const UIPlacement& placement, const Rect& r,
        const GlTextureCache::Texture& texture, const Color& color, float mode);
    void DrawLinearFill(
        const Image& image, const UIPlacement& placement, const Rect& r, const Color& color, float mode);
    void DrawRadialFill(
        const Image& image, const UIPlacement& placement, const Rect& r, const Color& color, float mode);
    // A picture with a border as nine quads: corners at their own size (at most half the
    // rectangle), edges stretched one way, the middle both; only the part inside `clip` is drawn.
    // Without `fillCenter` the middle slice is left out.
    void DrawSliced(const UIPlacement& placement, const Rect& rect, const Rect& clip,
        const GlTextureCache::Texture& texture, const Color& color, float mode, bool fillCenter);
    void DrawRawImage(const RawImage& image, const UIPlacement& placement);
    void DrawText(const Text& text, const UIPlacement& placement);
    void DrawTextRun(const Text& text, const UIPlacement& placement, Vector2 offset, const Color& color);
    // Quad from four own-space corners (lower left, lower right, upper right, upper left).
    void Quad(
        const UIPlacement& placement, const Vector2 corners[4], const Vector2 uvs[4], const Color& color, float mode);
    // While collecting: an opaque plain quad's rectangle, taken in by kOccluderInsetPixels.
    void AddOccluder(const UIPlacement& placement, const Vector2 corners[4]);
    static constexpr float kOccluderInsetPixels = 4;
    // While drawing the interface: a quad drawn before the largest cover, upright, is drawn
    // without the part the cover hides; true when it was (in pieces or not at all).
    bool DrawUncovered(
        const UIPlacement& placement, const Vector2 corners[4], const Vector2 uvs[4], const Color& color, float mode);
    void PushVertex(Vector2 canvasPoint, Vector2 uv, const Color& color, float mode);
    void Triangle(
        const UIPlacement& placement, const Vector2 p[3], const Vector2 uv[3], const Color& color, float mode);
    // The next quads read `texture`, or none (kPlain: their colour is all there is);
    // `opaque` ones (plain, alpha 1) replace what is under them instead of blending.
    static constexpr GLuint kPlain = 0;
    void UseBatch(GLuint texture, bool opaque = false);
    void Flush();
    // Both programs take the canvas's size and the depth the quads are drawn at.
    void SetPlacementUniforms(float halfWidth, float halfHeight, float depth);
    // A software rasteriser builds each program's code for each blending state the first
    // time it draws with it, which can cost a frame its budget: the interface's states are
    // built on its second frame (never the first), by draws that cover no pixel.
    void PrepareStates();

    GLuint program_ = 0;
    GLuint plainProgram_ = 0;
    GLuint vao_ = 0, vbo_ = 0;
    GLint halfSizeLocation_ = -1, depthLocation_ = -1;
    GLint plainHalfSizeLocation_ = -1, plainDepthLocation_ = -1;
    GLuint texture_ = kPlain;
    bool opaque_ = false;
    GLuint boundProgram_ = 0;
    // While collecting occluders the tree walk makes no quads; opaque plain rectangles are
    // kept, in clip space.
    bool collecting_ = false;
    std::vector<Vertex> occluders_;
    // Opaque plain quads walked so far in the interface (collecting or drawing it); the
    // largest cover, in clip space, with its count (from 1), or 0 when there is none.
    int covers_ = 0;
    Edges largestCover_;
    float largestCoverArea_ = 0;
    int largestCoverLevel_ = 0;
    // While drawing the interface: the largest cover in the canvas's space, when there is one.
    bool cutting_ = false;
    Edges cut_;
    float halfWidth_ = 1, halfHeight_ = 1;
    bool blending_ = true;
    int interfaceFrames_ = 0;
    // The picture's place in its texture: the uvs of quads and triangles, 0..1 over the
    // picture, land there (an atlas cell for sprites, the whole texture otherwise).
    float uvX_ = 0, uvY_ = 0, uvWidth_ = 1, uvHeight_ = 1;
    std::vector<Vertex> vertices_;
    std::vector<Canvas*> canvases_;
    GlTextureCache* textures_ = nullptr;
    GlGlyphAtlas* glyphs_ = nullptr;
    float scale_ = 1;  // canvas units -> pixels of the canvas being drawn
    int drawCalls_ = 0;
    int quads_ = 0;

public:
    void SetCaches(GlTextureCache* textures, GlGlyphAtlas* glyphs)
    {
        textures_ = textures;
        glyphs_ = glyphs;
    }
};

}  // namespace engine
