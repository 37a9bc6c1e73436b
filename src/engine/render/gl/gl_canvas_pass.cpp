/*
 * Draws the UI canvases with OpenGL ES, band by band, as batches of coloured or textured
 * triangles. CollectCanvases comes first in a frame; CollectOccluders then walks the interface
 * band without drawing and records its opaque plain rectangles, which DrawOccluders writes into
 * the depth buffer. Draw walks the same trees through the same methods and cuts away what the
 * largest of those rectangles will hide. Both walks number the opaque rectangles in covers_, so
 * they must meet them in the same order. Vertices gather in vertices_ until UseBatch changes the
 * state or a canvas ends, and Flush sends them.
 */
#include "engine/render/gl/gl_canvas_pass.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/canvas.h"
#include "engine/ui/font.h"
#include "engine/ui/image.h"
#include "engine/ui/outline.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_placement.h"
#include "engine/ui/utf8.h"

namespace engine {
namespace {

// Positions arrive in canvas units measured from the canvas centre, so dividing by half the canvas
// size gives clip space: x = 270 on a canvas 1080 wide becomes 0.5. As w is 1, uDepth is the final
// depth, from -1 (near) to 1 (far).
const char* kVertex = R"(#version 300 es
precision highp float;
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aMode;
uniform vec2 uHalfSize;
uniform float uDepth;
out vec2 vUv;
out vec4 vColor;
out float vMode;
void main()
{
    vUv = aUv;
    vColor = aColor;
    vMode = aMode;
    gl_Position = vec4(aPos / uHalfSize, uDepth, 1.0);
}
)";

// The mode travels with each vertex, so normal and grey pictures can share a batch. 0 multiplies
// texture and colour, 1 takes the texture's red channel as coverage (text), and adding 2 turns the
// result grey. Grey text is 3: the grey test passes, 2 is taken off, and the remaining 1 selects
// the text branch. Grey also squeezes the brightness into 0.1 to 0.9.
const char* kFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
in float vMode;
uniform sampler2D uTexture;
out vec4 outColor;
void main()
{
    vec4 t = texture(uTexture, vUv);
    float mode = vMode;
    bool grey = mode > 1.5;
    if (grey) mode -= 2.0;
    vec4 c = mode > 0.5 ? vec4(vColor.rgb, vColor.a * t.r) : t * vColor;
    if (grey) {
        float l = dot(c.rgb, vec3(0.299, 0.587, 0.114));
        c.rgb = vec3(l * 0.8 + 0.1);
    }
    outColor = c;
}
)";

// Areas of one colour: nothing to sample, the colour is the picture.
const char* kPlainFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
out vec4 outColor;
void main()
{
    outColor = vColor;
}
)";

}  // namespace

// Must succeed before anything is drawn. When it returns false part way, the destructor still
// deletes whatever was created, since it tests each handle.
bool GlCanvasPass::Init(std::string& error)
{
    program_ = BuildProgram(kVertex, kFragment, error);
    if (!program_) return false;
    halfSizeLocation_ = glGetUniformLocation(program_, "uHalfSize");
    depthLocation_ = glGetUniformLocation(program_, "uDepth");
    plainProgram_ = BuildProgram(kVertex, kPlainFragment, error);
    if (!plainProgram_) return false;
    plainHalfSizeLocation_ = glGetUniformLocation(plainProgram_, "uHalfSize");
    plainDepthLocation_ = glGetUniformLocation(plainProgram_, "uDepth");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    // The buffer has to be bound before the glVertexAttribPointer calls, because each of them
    // stores the currently bound buffer in the vertex array. The attribute numbers match the
    // layout locations in kVertex.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, r)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, mode)));
    glBindVertexArray(0);
    // Room for 1024 quads of six vertices, so ordinary batches do not make the vector grow.
    vertices_.reserve(6 * 1024);
    occluders_.reserve(6 * 64);
    return true;
}

// The GL context must still be current here, as the delete calls act on it.
GlCanvasPass::~GlCanvasPass()
{
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (program_) glDeleteProgram(program_);
    if (plainProgram_) glDeleteProgram(plainProgram_);
}

// Run this before the other passes of a frame: they all read the canvas pointers gathered here,
// which have to stay valid until the last of them is done.
void GlCanvasPass::CollectCanvases()
{
    Canvas::RootCanvases(canvases_);
    occluders_.clear();  // until collected for this frame
    // Zero means that no cover is known. Draw then cuts nothing, so a frame that skips
    // CollectOccluders does not use the rectangle of an earlier one.
    largestCoverLevel_ = 0;
}

namespace {

// Negative orders lie behind, orders from kOverlaySortingOrder upwards are overlays, and the rest,
// zero included, is the interface.
GlCanvasPass::Band BandOf(const Canvas& canvas)
{
    if (canvas.sortingOrder() < 0) return GlCanvasPass::Band::Behind;
    if (canvas.sortingOrder() >= Canvas::kOverlaySortingOrder) return GlCanvasPass::Band::Overlay;
    return GlCanvasPass::Band::Interface;
}

}  // namespace

bool GlCanvasPass::HasBehind() const
{
    for (const Canvas* canvas : canvases_)
        if (BandOf(*canvas) == Band::Behind) return true;
    return false;
}

// Returns the number of draw calls and adds the quads drawn to `quads`. When no canvas belongs to
// the band it returns before touching any GL state.
int GlCanvasPass::Draw(Band band, int& quads, bool atFarPlane)
{
    bool any = false;
    for (const Canvas* canvas : canvases_) any = any || BandOf(*canvas) == band;
    if (!any) return 0;
    drawCalls_ = 0;
    quads_ = 0;
    // Numbering starts again from zero, as in CollectOccluders, so that a cover gets the same
    // number in both walks.
    covers_ = 0;
    if (atFarPlane) {
        // Only where no mesh was drawn: the depth test drops the covered pixels unshaded.
        glEnable(GL_DEPTH_TEST);
        // The quads lie at depth 1, exactly the far plane, so they pass where the buffer still
        // holds 1 and fail behind anything nearer. GL_LESS would reject them everywhere.
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    // Canvases rely on drawing order alone and leave the depth buffer as it was.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    blending_ = true;
    // Alpha has its own factors so that the target gathers coverage: 0.5 drawn over 0.5 gives 0.5
    // + 0.5 * 0.5 = 0.75, where the colour factors would give only 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_);
    glBindVertexArray(vao_);
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(glGetUniformLocation(program_, "uTexture"), 0);
    for (Canvas* canvas : canvases_) {
        if (BandOf(*canvas) != band) continue;
        const UIPlacement root = RootCanvasPlacement(*canvas);
        if (root.canvasSize.x <= 0 || root.canvasSize.y <= 0) continue;
        scale_ = canvas->scaleFactor();
        SetPlacementUniforms(root.canvasSize.x * 0.5f, root.canvasSize.y * 0.5f, atFarPlane ? 1.0f : 0.0f);
        // Setting the batch state directly loses nothing, because the previous canvas ended with a
        // Flush and vertices_ is empty.
        texture_ = kPlain;
        opaque_ = false;
        // The cover was collected from the interface band, so only that band's drawing order can
        // be compared with it.
        cutting_ = band == Band::Interface && largestCoverLevel_ > 0;
        if (cutting_) {
            const float hw = root.canvasSize.x * 0.5f, hh = root.canvasSize.y * 0.5f;
            // The cover is stored in fractions of half the canvas, from -1 to 1. Scaling by this
            // canvas's own half size lets a panel of one canvas cut quads of another with
            // different units.
            cut_ = {
                largestCover_.left * hw, largestCover_.bottom * hh, largestCover_.right * hw, largestCover_.top * hh};
        }
        // The count rises for each interface canvas drawn. PrepareStates has to come after the
        // uniforms are set and before DrawTree adds vertices, since it uses the same batch.
        if (band == Band::Interface && ++interfaceFrames_ == 2) PrepareStates();
        DrawTree(*canvas->gameObject(), root);
        // The last batch must go out while this canvas's uniforms are still set; the next canvas
        // replaces them.
        Flush();
    }
    glBindVertexArray(0);
    // The last batch may have been opaque and left blending off.
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    cutting_ = false;
    quads += quads_;
    return drawCalls_;
}

// A dry run of the interface band: with collecting_ set, Quad records covers and returns, Triangle
// drops its input and UseBatch does not flush. It has to skip the same canvases as Draw, or the
// cover numbers of the two walks would drift apart.
void GlCanvasPass::CollectOccluders()
{
    occluders_.clear();
    covers_ = 0;
    largestCoverLevel_ = 0;
    largestCoverArea_ = 0;
    collecting_ = true;
    for (Canvas* canvas : canvases_) {
        if (BandOf(*canvas) != Band::Interface) continue;
        const UIPlacement root = RootCanvasPlacement(*canvas);
        if (root.canvasSize.x <= 0 || root.canvasSize.y <= 0) continue;
        scale_ = canvas->scaleFactor();
        // AddOccluder divides by these to store rectangles independently of the canvas size.
        halfWidth_ = root.canvasSize.x * 0.5f;
        halfHeight_ = root.canvasSize.y * 0.5f;
        texture_ = kPlain;
        opaque_ = false;
        DrawTree(*canvas->gameObject(), root);
    }
    collecting_ = false;
    vertices_.clear();
}

// Marks the recorded rectangles as nearest in the depth buffer, so that whatever is drawn
// afterwards with a normal depth test is rejected there before shading. It belongs after
// CollectOccluders and before the drawing it should spare.
void GlCanvasPass::DrawOccluders()
{
    if (occluders_.empty()) return;
    glUseProgram(plainProgram_);
    // Occluders are already in the range -1 to 1, so the division in the vertex shader must change
    // nothing. The next Draw sets the canvas size again through SetPlacementUniforms.
    glUniform2f(plainHalfSizeLocation_, 1, 1);
    // The near plane, in front of everything else that can be drawn.
    glUniform1f(plainDepthLocation_, -1);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    // GL writes depth only while the depth test is enabled, so the test stays on and GL_ALWAYS
    // lets every pixel through.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(occluders_.size() * sizeof(Vertex)), occluders_.data(),
        GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(occluders_.size()));
    glBindVertexArray(0);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_BLEND);
}

// Gives the rectangle in fractions of the target, -1 to 1 on both axes. `clip` is left untouched
// when the result is false.
bool GlCanvasPass::LargestCover(Edges& clip) const
{
    if (largestCoverLevel_ == 0) return false;
    clip = largestCover_;
    return true;
}

// Visits an object's own graphics first and then its children in order, so children paint over
// their parent and later siblings over earlier ones. This order is what covers_ counts along.
// Graphics of other kinds than the three tested are passed over.
void GlCanvasPass::DrawTree(const GameObject& object, const UIPlacement& placement)
{
    if (!object.activeInHierarchy()) return;
    for (const auto& c : object.Components()) {
        const auto* graphic = dynamic_cast<const Graphic*>(c.get());
        if (!graphic || !graphic->isActiveAndEnabled()) continue;
        if (const auto* image = dynamic_cast<const Image*>(graphic))
            DrawImage(*image, placement);
        else if (const auto* raw = dynamic_cast<const RawImage*>(graphic))
            DrawRawImage(*raw, placement);
        else if (const auto* text = dynamic_cast<const Text*>(graphic))
            DrawText(*text, placement);
    }
    for (int i = 0; i < object.ChildCount(); ++i) {
        const GameObject* child = object.GetChild(i);
        // Tested here as well, to spare the placement of a child that would not be drawn.
        if (!child->activeInHierarchy()) continue;
        DrawTree(*child, PlaceChild(placement, *child));
    }
}

// Uniforms belong to a program, and a canvas may switch between both programs from batch to batch,
// so both get the values. It leaves program_ in use and notes that in boundProgram_, on which
// Flush relies to skip needless switches.
void GlCanvasPass::SetPlacementUniforms(float halfWidth, float halfHeight, float depth)
{
    glUseProgram(plainProgram_);
    glUniform2f(plainHalfSizeLocation_, halfWidth, halfHeight);
    glUniform1f(plainDepthLocation_, depth);
    glUseProgram(program_);
    glUniform2f(halfSizeLocation_, halfWidth, halfHeight);
    glUniform1f(depthLocation_, depth);
    boundProgram_ = program_;
}

// Sends the plain program through the ordinary Flush once blended and once opaque. The vertices
// are inserted directly and not through Quad, so covers_ and quads_ stay as they are, though
// drawCalls_ counts both.
void GlCanvasPass::PrepareStates()
{
    // One triangle of no area per state: nothing is drawn, but the state is built.
    const Vertex none{0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (const bool opaque : {false, true}) {
        UseBatch(kPlain, opaque);
        vertices_.insert(vertices_.end(), 3, none);
        Flush();
    }
    UseBatch(kPlain);
}

// Call this before adding vertices that need the given state. An unchanged state continues the
// current batch; a changed one flushes first, because Flush reads texture_ and opaque_ for the
// vertices already waiting.
void GlCanvasPass::UseBatch(GLuint texture, bool opaque)
{
    // Only plain areas can count as opaque: a texture may hold transparent pixels even when the
    // tint's alpha is 1.
    opaque = opaque && texture == kPlain;
    if (texture == texture_ && opaque == opaque_) return;
    if (!collecting_) Flush();
    texture_ = texture;
    opaque_ = opaque;
}

// Sends the waiting vertices in one draw call, changing only the program and blending that differ
// from the last batch. An empty batch costs nothing and is not counted.
void GlCanvasPass::Flush()
{
    if (vertices_.empty()) return;
    const GLuint program = texture_ == kPlain ? plainProgram_ : program_;
    if (program != boundProgram_) {
        glUseProgram(program);
        boundProgram_ = program;
    }
    // Blending should be the opposite of opaque_, so equal values mean that the GL state has to
    // change.
    if (opaque_ == blending_) {
        // Opaque quads replace what is under them: the same pixels, without reading them back.
        if (opaque_)
            glDisable(GL_BLEND);
        else
            glEnable(GL_BLEND);
        blending_ = !opaque_;
    }
    if (texture_ != kPlain) glBindTexture(GL_TEXTURE_2D, texture_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Respecifying the whole store lets the driver hand out fresh memory instead of waiting for a
    // draw that still reads the old contents.
    glBufferData(
        GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    ++drawCalls_;
    vertices_.clear();
}

// Records one cover as two triangles for DrawOccluders and keeps the largest for cutting. Quad has
// already counted it in covers_, so a rectangle rejected here still uses up its number, as it will
// in Draw.
void GlCanvasPass::AddOccluder(const UIPlacement& placement, const Vector2 corners[4])
{
    Vector2 c[4];
    for (int i = 0; i < 4; ++i) c[i] = ToCanvasSpace(placement, corners[i]);
    // Upright rectangles only (a turned or scaled-in-flight one is simply not taken).
    if (c[0].y != c[1].y || c[1].x != c[2].x || c[2].y != c[3].y || c[3].x != c[0].x) return;
    // The rectangle shrinks by a margin given in pixels, so that it does not claim edge pixels the
    // panel may miss. Dividing by the scale turns pixels into canvas units: at scale 2 one pixel
    // is half a unit. The lower limit avoids dividing by zero.
    const float inset = kOccluderInsetPixels / std::max(scale_, 1e-3f);
    // Taking minimum and maximum also handles a mirrored rectangle, whose first corner is not the
    // lower left one.
    const float x0 = std::min(c[0].x, c[2].x) + inset, x1 = std::max(c[0].x, c[2].x) - inset;
    const float y0 = std::min(c[0].y, c[2].y) + inset, y1 = std::max(c[0].y, c[2].y) - inset;
    if (x1 <= x0 || y1 <= y0) return;
    const float l = x0 / halfWidth_, r = x1 / halfWidth_, b = y0 / halfHeight_, t = y1 / halfHeight_;
    // Colour and uvs stay zero, as DrawOccluders writes depth only.
    for (const Vector2& p : {Vector2{l, b}, Vector2{r, b}, Vector2{r, t}, Vector2{l, b}, Vector2{r, t}, Vector2{l, t}})
        occluders_.push_back({p.x, p.y, 0, 0, 0, 0, 0, 0, 0});
    const float area = (r - l) * (t - b);
    // Areas are compared in fractions of the target (the whole of it is 2 * 2 = 4), so canvases of
    // different sizes compete fairly. On a tie the earlier cover stays.
    if (area > largestCoverArea_) {
        largestCoverArea_ = area;
        largestCover_ = {l, b, r, t};
        largestCoverLevel_ = covers_;
    }
}

void GlCanvasPass::PushVertex(Vector2 c, Vector2 uv, const Color& color, float mode)
{
    const float u = uvX_ + uv.x * uvWidth_, v = uvY_ + uv.y * uvHeight_;
    vertices_.push_back({c.x, c.y, u, v, color.r, color.g, color.b, color.a, mode});
}

// Draws only what remains of a quad around cut_. False means that nothing was added and the caller
// has to draw it whole; true means it is dealt with, even when the cover hides all of it and no
// vertex was pushed.
bool GlCanvasPass::DrawUncovered(
    const UIPlacement& placement, const Vector2 corners[4], const Vector2 uvs[4], const Color& color, float mode)
{
    Vector2 c[4];
    for (int i = 0; i < 4; ++i) c[i] = ToCanvasSpace(placement, corners[i]);
    // Upright quads only (a turned one is drawn whole).
    if (c[0].y != c[1].y || c[1].x != c[2].x || c[2].y != c[3].y || c[3].x != c[0].x) return false;
    // A quad without width or height would make uvAt divide by zero.
    if (c[0].x == c[1].x || c[0].y == c[3].y) return false;
    const Edges area{
        std::min(c[0].x, c[1].x), std::min(c[0].y, c[3].y), std::max(c[0].x, c[1].x), std::max(c[0].y, c[3].y)};
    Edges pieces[4];
    const int count = CutOut(area, cut_, pieces);
    if (count == 1 && pieces[0] == area) return false;
    // The picture's place at a point of the quad: bilinear between its corners, exact at them.
    const auto uvAt = [&](float x, float y) {
        // Measured along the quad's own corners, so a mirrored quad keeps its picture the right
        // way round. For a quad from x = 100 to 300, a cut at 150 gives s = 50 / 200 = 0.25.
        const float s = (x - c[0].x) / (c[1].x - c[0].x), t = (y - c[0].y) / (c[3].y - c[0].y);
        const Vector2 low = uvs[0] * (1 - s) + uvs[1] * s, high = uvs[3] * (1 - s) + uvs[2] * s;
        return low * (1 - t) + high * t;
    };
    for (int i = 0; i < count; ++i) {
        const Edges& p = pieces[i];
        const Vector2 q[4] = {{p.left, p.bottom}, {p.right, p.bottom}, {p.right, p.top}, {p.left, p.top}};
        for (const int k : {0, 1, 2, 0, 2, 3}) PushVertex(q[k], uvAt(q[k].x, q[k].y), color, mode);
    }
    return true;
}

// Radial fans come here directly and bypass Quad, so they are neither cut nor taken as covers.
void GlCanvasPass::Triangle(
    const UIPlacement& placement, const Vector2 p[3], const Vector2 uv[3], const Color& color, float mode)
{
    if (collecting_) return;
    for (int i = 0; i < 3; ++i) PushVertex(ToCanvasSpace(placement, p[i]), uv[i], color, mode);
}

// The common way in for all rectangles. Corners run lower left, lower right, upper right, upper
// left, and the uvs match them; the tests for upright quads depend on that order.
void GlCanvasPass::Quad(
    const UIPlacement& placement, const Vector2 corners[4], const Vector2 uvs[4], const Color& color, float mode)
{
    if (color.a <= 0) return;
    const bool cover = texture_ == kPlain && opaque_;
    // Counted before the two walks part, and before any cutting. A condition placed above this
    // line must give the same answer in both walks, or covers_ no longer identifies the same
    // panel.
    if (cover) ++covers_;
    if (collecting_) {
        if (cover) AddOccluder(placement, corners);
        return;
    }
    // Only quads drawn before the largest cover may be cut. If that is cover 3, a quad drawn after
    // cover 2 sees covers_ = 2 and is cut, while cover 3 itself and all that follows see at least
    // 3 and stay whole.
    if (cutting_ && covers_ < largestCoverLevel_ && DrawUncovered(placement, corners, uvs, color, mode)) {
        ++quads_;
        return;
    }
    const Vector2 a[3] = {corners[0], corners[1], corners[2]};
    const Vector2 ua[3] = {uvs[0], uvs[1], uvs[2]};
    const Vector2 b[3] = {corners[0], corners[2], corners[3]};
    const Vector2 ub[3] = {uvs[0], uvs[2], uvs[3]};
    Triangle(placement, a, ua, color, mode);
    Triangle(placement, b, ub, color, mode);
    ++quads_;
}

namespace {

// Uvs land in the picture's atlas cell while it draws, and cover whole textures again after.
class PictureUvs {
public:
    // Writes through references to the pass's own fields, which PushVertex reads. The destructor
    // resets them on each way out of the drawing method, so later text and raw images are not
    // mapped into this picture's cell.
    PictureUvs(float& x, float& y, float& width, float& height, const GlTextureCache::Texture& texture)
        : x_(x)
        , y_(y)
        , width_(width)
        , height_(height)
    {
        x_ = texture.u0;
        y_ = texture.v0;
        width_ = texture.u1 - texture.u0;
        height_ = texture.v1 - texture.v0;
    }
    ~PictureUvs()
    {
        x_ = y_ = 0;
        width_ = height_ = 1;
    }
    PictureUvs(const PictureUvs&) = delete;
    PictureUvs& operator=(const PictureUvs&) = delete;

private:
    float &x_, &y_, &width_, &height_;
};

bool IsLinearFill(FillMethod method) { return method == FillMethod::Horizontal || method == FillMethod::Vertical; }

// The largest rectangle of the texture's shape centred in `rect`.
Rect FitToAspect(Rect rect, const GlTextureCache::Texture& texture)
{
    if (texture.width <= 0 || texture.height <= 0 || rect.width <= 0 || rect.height <= 0) return rect;
    const float aspect = static_cast<float>(texture.width) / texture.height;
    // A square texture in a 200 x 100 rectangle has aspect 1 against 2, so the width becomes 100
    // and x moves in by 50.
    if (rect.width / rect.height > aspect) {
        const float w = rect.height * aspect;
        rect.x += (rect.width - w) * 0.5f;
        rect.width = w;
    } else {
        const float h = rect.width / aspect;
        rect.y += (rect.height - h) * 0.5f;
        rect.height = h;
    }
    return rect;
}

// The part of `rect` a horizontal or vertical fill reaches, from its start or its end.
Rect LinearFillPart(const Rect& rect, FillMethod method, bool fromEnd, float fill)
{
    // Callers pass a fill between 0 and 1, as nothing is clamped here. Width 200 filled to 0.25
    // gives a part 50 wide, at x + 0 from the start or x + 150 from the end.
    Rect part = rect;
    if (method == FillMethod::Horizontal) {
        part.width = rect.width * fill;
        if (fromEnd) part.x = rect.xMax() - part.width;
    } else {
        part.height = rect.height * fill;
        if (fromEnd) part.y = rect.yMax() - part.height;
    }
    return part;
}

// Where a radial fill's fan turns about, and the direction it starts at (0 deg = +x, ccw).
struct FanStart {
    Vector2 centre;
    float startDeg = 0;
    float sweepDeg = 360;
};

FanStart RadialFanStart(const Rect& r, FillMethod method, int origin)
{
    FanStart fan{r.center()};
    if (method == FillMethod::Radial360) {
        const float starts[4] = {270, 0, 90, 180};  // bottom, right, top, left (0 deg = +x, ccw)
        // The mask keeps the index within the four entries whatever origin is passed.
        fan.startDeg = starts[origin & 3];
    } else if (method == FillMethod::Radial180) {
        fan.sweepDeg = 180;
        const Vector2 mids[4]
            = {{r.center().x, r.y}, {r.x, r.center().y}, {r.center().x, r.yMax()}, {r.xMax(), r.center().y}};
        const float starts[4] = {180, 90, 0, 270};
        fan.centre = mids[origin & 3];
        fan.startDeg = starts[origin & 3];
    } else {
        fan.sweepDeg = 90;
        const Vector2 cornersOf[4] = {r.min(), {r.x, r.yMax()}, r.max(), {r.xMax(), r.y}};
        const float starts[4] = {90, 0, 270, 180};
        fan.centre = cornersOf[origin & 3];
        fan.startDeg = starts[origin & 3];
    }
    return fan;
}

// Where the ray from `centre` at `deg` leaves the rectangle.
Vector2 RectBoundaryPoint(const Rect& r, Vector2 centre, float deg)
{
    const float rad = glm::radians(deg);
    const Vector2 d(std::cos(rad), std::sin(rad));
    float t = 1e9f;
    if (d.x > 1e-6f) t = std::min(t, (r.xMax() - centre.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, (r.x - centre.x) / d.x);
    if (d.y > 1e-6f) t = std::min(t, (r.yMax() - centre.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, (r.y - centre.y) / d.y);
    if (t > 1e8f) t = 0;
    return centre + d * t;
}

Vector2 UvInRect(const Rect& r, Vector2 p)
{
    // A rectangle without width or height gives 0 instead of a division by zero.
    return Vector2(r.width > 0 ? (p.x - r.x) / r.width : 0, r.height > 0 ? (p.y - r.y) / r.height : 0);
}

// Steps of the fan, as offsets from its start: the ends of the sweep and every corner
// direction inside it, in order. Returns how many of `angles` (room for eight) are used.
int FanSteps(const Rect& r, Vector2 centre, float startDeg, float dir, float sweep, float angles[8])
{
    int count = 0;
    angles[count++] = 0;
    const Vector2 rc[4] = {r.min(), {r.xMax(), r.y}, r.max(), {r.x, r.yMax()}};
    float cornerOffsets[4];
    int corners = 0;
    for (const Vector2& c : rc) {
        const Vector2 d = c - centre;
        // A fan that turns about a corner has no direction towards that corner.
        if (glm::length(d) < 1e-5f) continue;
        float a = glm::degrees(std::atan2(d.y, d.x));
        // How far the fan turns before it meets the corner. Adding 720 keeps the value positive,
        // since fmod keeps the sign of its input. Clockwise from 270, a corner at 45 degrees gives
        // 225 + 720 = 945, and 945 mod 360 = 225.
        float off = std::fmod((a - startDeg) * dir + 720.0f, 360.0f);
        // Corners at either end of the sweep are left out, as the end steps already stand there
        // and would form empty triangles.
        if (off > 1e-3f && off < sweep - 1e-3f) cornerOffsets[corners++] = off;
    }
    for (int i = 1; i < corners; ++i)  // at most four: a plain insertion sort
        for (int j = i; j > 0 && cornerOffsets[j - 1] > cornerOffsets[j]; --j)
            std::swap(cornerOffsets[j - 1], cornerOffsets[j]);
    for (int i = 0; i < corners; ++i) angles[count++] = cornerOffsets[i];
    angles[count++] = sweep;
    return count;
}

}  // namespace

// Chooses the batch first and then the shape: sliced, partly filled or a single quad. A radial
// fill that is not complete is drawn as a fan even when the texture has a border.
void GlCanvasPass::DrawImage(const Image& image, const UIPlacement& placement)
{
    const Color color = image.DrawColor();
    if (color.a <= 0) return;
    const GlTextureCache::Texture& tex
        = image.sprite().IsEmpty() ? textures_->White() : textures_->Sprite(image.sprite().name);
    const float mode = image.material() == UIMaterial::Grey ? 2.0f : 0.0f;
    // The white pixel adds nothing to the colour (a missing sprite is drawn with it too).
    const bool plain = tex.id == textures_->White().id && mode == 0;
    UseBatch(plain ? kPlain : tex.id, plain && color.a >= 1);
    // Has to live until the method returns, because the vertices are mapped as they are pushed by
    // the calls below.
    const PictureUvs pictureUvs(uvX_, uvY_, uvWidth_, uvHeight_, tex);
    const Rect r = image.preserveAspect() ? FitToAspect(placement.rect, tex) : placement.rect;
    const float fill = image.fillAmount();
    const bool filled = image.type() == ImageType::Filled;
    if (tex.border > 0 && (!filled || IsLinearFill(image.fillMethod()) || fill >= 1)) {
        DrawBorderedImage(image, placement, r, tex, color, mode);
        return;
    }
    if (filled && fill < 1) {
        if (fill <= 0) return;
        if (IsLinearFill(image.fillMethod()))
            DrawLinearFill(image, placement, r, color, mode);
        else
            DrawRadialFill(image, placement, r, color, mode);
        return;
    }
    const Vector2 corners[4] = {r.min(), {r.xMax(), r.y}, r.max(), {r.x, r.yMax()}};
    const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    Quad(placement, corners, uvs, color, mode);
}

void GlCanvasPass::DrawBorderedImage(const Image& image, const UIPlacement& placement, const Rect& r,
    const GlTextureCache::Texture& texture, const Color& color, float mode)
{
    // Bordered pictures keep their corners round however they are stretched; a bar
    // filling up shows the part of the whole bar that the fill reaches.
    Rect clip = r;
    const float fill = image.fillAmount();
    if (image.type() == ImageType::Filled && fill < 1) {
        if (fill <= 0) return;
        clip = LinearFillPart(r, image.fillMethod(), image.fillOrigin() == 1, fill);
    }
    DrawSliced(placement, r, clip, texture, color, mode, image.fillCenter());
}

void GlCanvasPass::DrawLinearFill(
    const Image& image, const UIPlacement& placement, const Rect& r, const Color& color, float mode)
{
    const float fill = image.fillAmount();
    const Rect f = LinearFillPart(r, image.fillMethod(), image.fillOrigin() == 1, fill);
    const Vector2 corners[4] = {f.min(), {f.xMax(), f.y}, f.max(), {f.x, f.yMax()}};
    if (image.fillMethod() == FillMethod::Horizontal) {
        // The picture is cut and not squeezed: a horizontal fill of 0.25 from the end of a 200
        // wide rectangle starts at 150, so u runs from 0.75 to 1.
        const float u0 = (f.x - r.x) / r.width, u1 = u0 + fill;
        const Vector2 uvs[4] = {{u0, 0}, {u1, 0}, {u1, 1}, {u0, 1}};
        Quad(placement, corners, uvs, color, mode);
    } else {
        const float v0 = (f.y - r.y) / r.height, v1 = v0 + fill;
        const Vector2 uvs[4] = {{0, v0}, {1, v0}, {1, v1}, {0, v1}};
        Quad(placement, corners, uvs, color, mode);
    }
}

void GlCanvasPass::DrawRadialFill(
    const Image& image, const UIPlacement& placement, const Rect& r, const Color& color, float mode)
{
    // Radial fills: a fan from the centre (Radial360), an edge midpoint (180) or a corner (90),
    // cut exactly where the rectangle's edges turn.
    FanStart fan = RadialFanStart(r, image.fillMethod(), image.fillOrigin());
    const float dir = image.fillClockwise() ? -1.0f : 1.0f;
    // A Radial360 fill of 0.5 sweeps 180 degrees. In a square, clockwise from the bottom, the
    // corners lie at 45 and 135, so the steps are 0, 45, 135, 180 and three triangles are drawn.
    const float sweep = fan.sweepDeg * image.fillAmount();
    if (image.fillClockwise() && fan.sweepDeg < 360)
        fan.startDeg += fan.sweepDeg;  // clockwise runs from the other side
    float angles[8];
    const int count = FanSteps(r, fan.centre, fan.startDeg, dir, sweep, angles);
    // Between two neighbouring steps the rectangle's edge is straight, so one triangle from the
    // centre fills that part exactly.
    for (int i = 0; i + 1 < count; ++i) {
        const Vector2 p[3] = {fan.centre, RectBoundaryPoint(r, fan.centre, fan.startDeg + dir * angles[i]),
            RectBoundaryPoint(r, fan.centre, fan.startDeg + dir * angles[i + 1])};
        const Vector2 uv[3] = {UvInRect(r, p[0]), UvInRect(r, p[1]), UvInRect(r, p[2])};
        Triangle(placement, p, uv, color, mode);
    }
    // The whole fan counts as one quad, however many triangles it took.
    ++quads_;
}

// Lays the texture out in slices over `rect` and draws what lies inside `clip`. Without a plain
// centre this comes to the usual nine slices; with one, a plain part and up to sixteen textured
// ring cells around it.
void GlCanvasPass::DrawSliced(const UIPlacement& placement, const Rect& rect, const Rect& clip,
    const GlTextureCache::Texture& texture, const Color& color, float mode, bool fillCenter)
{
    // Texture pixels are canvas units at the reference size, so corners look the same on every image.
    const float corner = std::min({static_cast<float>(texture.border), rect.width * 0.5f, rect.height * 0.5f});
    // This also stops a zero border before it is used as a divisor below.
    if (corner <= 0) return;
    // Where the picture is its centre's colour all the way (a rounded panel's border is,
    // but for its outer ring), that part is drawn plain: only the ring reads the texture.
    const bool plain = texture.plainCentre && mode == 0;
    // Width of the outer ring that must still be read from the texture. Without a plain centre it
    // equals the border, so the second and fourth columns and rows have no size and drop out.
    const int insetTexels = plain ? std::clamp(texture.plainInset, 0, texture.border) : texture.border;
    // The ring shrinks together with the corner: 6 of 24 border texels in a corner drawn 12 wide
    // give 3.
    const float inset = corner * static_cast<float>(insetTexels) / static_cast<float>(texture.border);
    const float bu = static_cast<float>(texture.border) / static_cast<float>(texture.width);
    const float bv = static_cast<float>(texture.border) / static_cast<float>(texture.height);
    const float iu = static_cast<float>(insetTexels) / static_cast<float>(texture.width);
    const float iv = static_cast<float>(insetTexels) / static_cast<float>(texture.height);
    // Five columns and rows: the plain ring's inner edge, then the slices' own edges.
    const float xs[6]
        = {rect.x, rect.x + inset, rect.x + corner, rect.xMax() - corner, rect.xMax() - inset, rect.xMax()};
    const float ys[6]
        = {rect.y, rect.y + inset, rect.y + corner, rect.yMax() - corner, rect.yMax() - inset, rect.yMax()};
    const float us[6] = {0, iu, bu, 1 - bu, 1 - iu, 1};
    const float vs[6] = {0, iv, bv, 1 - bv, 1 - iv, 1};
    const auto inner = [](int i, int j) { return i >= 1 && i <= 3 && j >= 1 && j <= 3; };
    const auto middle = [](int i, int j) { return i == 2 && j == 2; };
    // The cell (i, j) cut to `clip`, with the picture's uvs where they are read; false when nothing is left.
    const auto cell = [&](int i, int j, Vector2 corners[4], Vector2 uvs[4]) {
        // Empty columns and rows are normal here, and leaving now also keeps tx and ty from being
        // zero divisors.
        if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) return false;
        const float x0 = std::max(xs[i], clip.x), x1 = std::min(xs[i + 1], clip.xMax());
        const float y0 = std::max(ys[j], clip.y), y1 = std::min(ys[j + 1], clip.yMax());
        if (x1 <= x0 || y1 <= y0) return false;
        const float tu = us[i + 1] - us[i], tx = xs[i + 1] - xs[i];
        const float tv = vs[j + 1] - vs[j], ty = ys[j + 1] - ys[j];
        // The uvs move with the cut: a cell clipped at half its width ends at the middle of its u
        // range.
        const float u0 = us[i] + tu * (x0 - xs[i]) / tx, u1 = us[i] + tu * (x1 - xs[i]) / tx;
        const float v0 = vs[j] + tv * (y0 - ys[j]) / ty, v1 = vs[j] + tv * (y1 - ys[j]) / ty;
        corners[0] = {x0, y0};
        corners[1] = {x1, y0};
        corners[2] = {x1, y1};
        corners[3] = {x0, y1};
        uvs[0] = {u0, v0};
        uvs[1] = {u1, v0};
        uvs[2] = {u1, v1};
        uvs[3] = {u0, v1};
        return true;
    };
    Vector2 corners[4], uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // The plain part goes first (no slice overlaps another, so the order does not matter);
    // with its middle it is one rectangle, which also hides what is under it.
    if (plain) {
        // The plain shader reads no texture, so the product of tint and centre colour is worked
        // out here.
        const Color centre(
            color.r * texture.centreR, color.g * texture.centreG, color.b * texture.centreB, color.a * texture.centreA);
        // With a fully opaque result the panel's centre can serve as a cover in Quad.
        UseBatch(kPlain, centre.a >= 1);
        if (fillCenter) {
            // From the ring's inner edge to the opposite one, cut to the fill. A single large quad
            // makes a better cover than nine small ones.
            const float x0 = std::max(xs[1], clip.x), x1 = std::min(xs[4], clip.xMax());
            const float y0 = std::max(ys[1], clip.y), y1 = std::min(ys[4], clip.yMax());
            if (x1 > x0 && y1 > y0) {
                const Vector2 whole[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
                Quad(placement, whole, uvs, centre, mode);
            }
        } else {
            // With an open centre, only the eight cells around the middle are plain.
            for (int j = 1; j <= 3; ++j)
                for (int i = 1; i <= 3; ++i)
                    if (!middle(i, j) && cell(i, j, corners, uvs)) Quad(placement, corners, uvs, centre, mode);
        }
    }
    UseBatch(texture.id);
    for (int j = 0; j < 5; ++j)
        for (int i = 0; i < 5; ++i) {
            // With a plain centre all nine inner cells are already done; otherwise only the middle
            // is left out, and only when the centre is to stay open.
            if (inner(i, j) && (plain || (middle(i, j) && !fillCenter))) continue;
            if (cell(i, j, corners, uvs)) Quad(placement, corners, uvs, color, mode);
        }
}

void GlCanvasPass::DrawRawImage(const RawImage& image, const UIPlacement& placement)
{
    const Color color = image.DrawColor();
    if (color.a <= 0) return;
    const bool grey = image.material() == UIMaterial::Grey;
    // A grey image without a texture takes the white one instead, because the plain shader cannot
    // turn its colour grey.
    GLuint texture = kPlain;  // no texture: the colour is the picture
    if (image.texture())
        texture = textures_->Raw(image.texture()).id;
    else if (grey)
        texture = textures_->White().id;
    UseBatch(texture, texture == kPlain && color.a >= 1);
    const Rect& r = placement.rect;
    const Rect& uv = image.uvRect();
    const Vector2 corners[4] = {r.min(), {r.xMax(), r.y}, r.max(), {r.x, r.yMax()}};
    // These uvs address the image's whole texture, as no PictureUvs is active here.
    const Vector2 uvs[4] = {uv.min(), {uv.xMax(), uv.y}, uv.max(), {uv.x, uv.yMax()}};
    Quad(placement, corners, uvs, color, grey ? 2.0f : 0.0f);
}

// Text runs through the same Quad as pictures, but its batch is never opaque, so it can be cut and
// does not act as a cover.
void GlCanvasPass::DrawText(const Text& text, const UIPlacement& placement)
{
    if (text.text().empty()) return;
    const Color color = text.DrawColor();
    if (color.a <= 0) return;
    UseBatch(glyphs_->texture());
    if (const auto* outline = text.gameObject()->GetComponent<Outline>(); outline && outline->enabled()) {
        Color oc = outline->effectColor();
        if (outline->useGraphicAlpha()) oc.a *= color.a;
        const Vector2 d = outline->effectDistance();
        // The outline is the text itself drawn four times, shifted towards each diagonal. The real
        // text follows last and lies on top.
        const Vector2 offsets[4] = {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}};
        for (const Vector2& o : offsets) DrawTextRun(text, placement, o, oc);
    }
    DrawTextRun(text, placement, {0, 0}, color);
}

// Lays out and draws one copy of the text. The outline copies differ from the main one only in
// offset and colour, so their lines break at the same places.
void GlCanvasPass::DrawTextRun(const Text& text, const UIPlacement& placement, Vector2 offset, const Color& color)
{
    const Font& font = text.font();
    const float size = text.drawnFontSize();
    // Glyphs are rasterised at the whole pixel size they will have on screen, at least 1.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(size * scale_)));
    // Uses the rounded size and not scale_, so that the rounding cancels out: size 15 at scale 1.5
    // is 22.5, drawn with 23 pixel glyphs, and 15 / 23 brings them back to exactly 15 units.
    const float toCanvas = 1.0f / (static_cast<float>(pixelSize) / size);  // glyph pixels -> canvas units
    const Rect& r = placement.rect;
    const bool wrap = text.horizontalOverflow() == HorizontalWrapMode::Wrap;
    const std::string& s = text.text();
    const std::vector<Font::Line>& lines = text.Lines(size, wrap ? r.width : 0);
    const float lineHeight = font.LineHeight(size) * text.lineSpacing();
    const float total = lineHeight * static_cast<float>(lines.size());
    const int anchor = static_cast<int>(text.alignment());
    // Relies on the alignment values running row by row from the upper left: 5 is column 2, row 1,
    // the middle right.
    const int column = anchor % 3, row = anchor / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
    float top = r.yMax();
    if (row == 1) top = r.center().y + total * 0.5f;
    if (row == 2) top = r.y + total;
    const bool truncate = text.verticalOverflow() == VerticalWrapMode::Truncate;
    for (size_t li = 0; li < lines.size(); ++li) {
        const Font::Line& line = lines[li];
        const float lineTop = top - lineHeight * static_cast<float>(li);
        // Stops at the first line whose lower edge falls more than half a unit below the
        // rectangle; the margin absorbs rounding. The first line is drawn even when it does not
        // fit.
        if (truncate && lineTop - lineHeight < r.y - 0.5f && li > 0) break;
        // Extra line spacing is shared equally above and below the text: a line height of 20 at
        // spacing 1.5 becomes 30, which moves the baseline down by 5.
        const float baseline = lineTop - font.Ascent(size) - (lineHeight - font.LineHeight(size)) * 0.5f;
        float pen = r.x;
        if (column == 1) pen = r.center().x - line.width * 0.5f;
        if (column == 2) pen = r.xMax() - line.width;
        pen += offset.x;
        char32_t previous = 0;
        const std::string_view view(s.data() + line.begin, line.end - line.begin);
        // NextCodePoint moves `pos` on by the bytes it reads, so the loop has no step of its own.
        for (size_t pos = 0; pos < view.size();) {
            const char32_t cp = NextCodePoint(view, pos);
            if (previous) pen += font.Kerning(previous, cp, size);
            const GlGlyphAtlas::Glyph g = glyphs_->Get(font, cp, pixelSize);  // a copy: the atlas may restart
            // Glyphs without a bitmap, such as a space, draw nothing but still move the pen below.
            if (g.width > 0 && g.height > 0) {
                const float x0 = pen + g.xOffset * toCanvas;
                // Glyph offsets count downwards while canvas y goes up, hence the subtraction: a
                // glyph whose top lies above the baseline has a negative yOffset.
                const float y1 = baseline + offset.y - g.yOffset * toCanvas;
                const float x1 = x0 + g.width * toCanvas;
                const float y0 = y1 - g.height * toCanvas;
                const Vector2 corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
                // v0 belongs to the glyph's top row, so it goes with the upper corners.
                const Vector2 uvs[4] = {{g.u0, g.v1}, {g.u1, g.v1}, {g.u1, g.v0}, {g.u0, g.v0}};
                Quad(placement, corners, uvs, color, 1.0f + (text.material() == UIMaterial::Grey ? 2.0f : 0.0f));
            }
            // Advances use the unrounded size, as the line breaking did, so the widths used for
            // alignment still hold.
            pen += font.Advance(cp, size);
            previous = cp;
        }
    }
}

}  // namespace engine
