#include "engine/render/gl/gl_renderer.h"

#include <GLES3/gl3.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/deferred_poses.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_canvas_pass.h"
#include "engine/render/gl/gl_mesh_program.h"
#include "engine/render/gl/gl_resources.h"
#include "engine/render/gl/gl_scaled_target.h"
#include "engine/render/gl/gl_ui_preloader.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/png_writer.h"
#include "engine/render/resolution_governor.h"
#include "engine/render/view_culling.h"
#include "engine/ui/screen.h"

namespace engine {
namespace {

// Particles: camera-facing quads, one instance per particle.
const char* kParticleVertex = R"(#version 300 es
precision highp float;
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iCentreSize;
layout(location = 2) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vUv;
out vec4 vColor;
void main()
{
    vec3 world = iCentreSize.xyz + (uRight * aCorner.x + uUp * aCorner.y) * iCentreSize.w;
    vUv = aCorner + 0.5;
    vColor = iColor;
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

const char* kParticleFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
out vec4 outColor;
void main()
{
    float d = length(vUv - 0.5) * 2.0;
    float a = clamp(1.0 - d, 0.0, 1.0);
    outColor = vec4(vColor.rgb, vColor.a * smoothstep(0.0, 0.6, a));
}
)";

struct MeshInstance {
    float model[16];
    float color[4];
};

struct DrawItem {
    int queue;
    bool transparent;
    const Material* material;
    const GlMeshCache::Entry* mesh;
    // Where the material and the mesh first appear among the renderers, and the
    // renderer's own place: ties break on these, never on addresses, so the same
    // scene draws in the same order in every run (coplanar faces come out alike).
    int materialRank;
    int meshRank;
    int order;
    const MeshRenderer* renderer;
    // From the eye to the mesh's centre: transparent items draw far to near, opaque
    // ones near to far so the depth test rejects hidden pixels before they are shaded.
    float distance;
    glm::mat4 model;
};

struct ParticleInstance {
    float centreSize[4];
    float color[4];
};

}  // namespace

struct GlRenderer::Impl {
    GlMeshProgram perPixel;
    GlMeshProgram atCorners;
    const GlMeshProgram* meshProgram = &perPixel;  // this frame's
    GLuint particleProgram = 0;
    GLuint instanceBuffer = 0;
    GLuint particleVao = 0, particleCorners = 0, particleBuffer = 0;
    struct {
        GLint viewProj, right, up;
    } pu{};
    GlMeshCache meshes;
    GlTextureCache textures;
    GlGlyphAtlas glyphs{textures};  // in the texture cache's atlas
    GlCanvasPass canvas;
    GlUiPreloader preloader{textures, glyphs};
    GlScaledTarget sceneTarget;
    ResolutionGovernor governor;
    bool dynamicResolution = false;
    std::chrono::steady_clock::time_point lastRender{};
    Vector3 toLight = glm::normalize(Vector3(0.3f, 0.8f, -0.5f));
    Color lightColor{1.0f, 0.97f, 0.92f, 1};
    Color ambient{0.45f, 0.45f, 0.5f, 1};
    int width = 0, height = 0;
    unsigned frames = 0;
    // Reused every frame so a steady frame allocates nothing.
    std::vector<DrawItem> items;
    std::vector<const void*> ranked;  // materials and meshes in order of first appearance this frame
    std::vector<MeshInstance> instances;
    std::vector<ParticleInstance> particles;
    std::vector<Camera*> cameras;

    ~Impl()
    {
        glDeleteProgram(particleProgram);
        glDeleteBuffers(1, &instanceBuffer);
        glDeleteBuffers(1, &particleCorners);
        glDeleteBuffers(1, &particleBuffer);
        glDeleteVertexArrays(1, &particleVao);
    }

    void DrawCamera(const Camera& camera, FrameStats& stats, bool background);
    // With `background`, the background canvases are drawn after the opaque meshes.
    void DrawMeshes(const Camera& camera, const glm::mat4& viewProj, FrameStats& stats, bool background);
    void DrawBackground(FrameStats& stats);
    void DrawParticles(const Camera& camera, const glm::mat4& viewProj, FrameStats& stats);
};

std::unique_ptr<GlRenderer> GlRenderer::Create(std::string& error)
{
    auto impl = std::make_unique<Impl>();
    if (!impl->perPixel.Build(GlMeshProgram::Lighting::PerPixel, error)) return nullptr;
    if (!impl->atCorners.Build(GlMeshProgram::Lighting::AtCorners, error)) return nullptr;
    impl->particleProgram = BuildProgram(kParticleVertex, kParticleFragment, error);
    if (!impl->particleProgram) return nullptr;
    if (!impl->canvas.Init(error)) return nullptr;
    impl->canvas.SetCaches(&impl->textures, &impl->glyphs);

    const GLuint pp = impl->particleProgram;
    impl->pu
        = {glGetUniformLocation(pp, "uViewProj"), glGetUniformLocation(pp, "uRight"), glGetUniformLocation(pp, "uUp")};
    glGenBuffers(1, &impl->instanceBuffer);

    glGenVertexArrays(1, &impl->particleVao);
    glGenBuffers(1, &impl->particleCorners);
    glGenBuffers(1, &impl->particleBuffer);
    glBindVertexArray(impl->particleVao);
    const float corners[12] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
    glBindBuffer(GL_ARRAY_BUFFER, impl->particleCorners);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, impl->particleBuffer);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance), nullptr);
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(
        2, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance), reinterpret_cast<void*>(offsetof(ParticleInstance, color)));
    glVertexAttribDivisor(2, 1);
    glBindVertexArray(0);

    impl->items.reserve(1024);
    impl->ranked.reserve(64);
    impl->instances.reserve(1024);
    impl->particles.reserve(1024);
    if (glGetError() != GL_NO_ERROR) {
        error = "the GL context refused the renderer's set-up";
        return nullptr;
    }
    return std::unique_ptr<GlRenderer>(new GlRenderer(std::move(impl)));
}

GlRenderer::GlRenderer(std::unique_ptr<Impl> impl)
    : impl_(std::move(impl))
{
}

GlRenderer::~GlRenderer() = default;

void GlRenderer::SetLight(const Vector3& direction, const Color& color, const Color& ambient)
{
    if (glm::length(direction) > 0) impl_->toLight = -glm::normalize(direction);
    impl_->lightColor = color;
    impl_->ambient = ambient;
}

void GlRenderer::SetDynamicResolution(bool on, float frameBudgetSeconds)
{
    impl_->dynamicResolution = on;
    impl_->governor = ResolutionGovernor(frameBudgetSeconds);
    impl_->lastRender = {};
}

void GlRenderer::Render(int width, int height, bool fullResolution)
{
    DeferredPoses::SettleAll();  // what is drawn is where it is now
    Impl& m = *impl_;
    stats_ = {};
    if (m.width != std::max(width, 1) || m.height != std::max(height, 1)) m.governor.Reset();
    m.width = std::max(width, 1);
    m.height = std::max(height, 1);
    Camera::SetTargetSize(m.width, m.height);
    if (Screen::width() != m.width || Screen::height() != m.height) Screen::SetSize(m.width, m.height);
    glViewport(0, 0, m.width, m.height);
    // Before this frame draws anything, so that the uploads wait for nothing.
    m.preloader.Step();

    // The scene behind the UI at the share of the resolution the frame times allow.
    bool scaled = false;
    m.meshProgram = &m.perPixel;
    if (m.dynamicResolution && !fullResolution) {
        // An extra full-size drawing (a screenshot) is not a frame: it is left out of the times.
        const auto now = std::chrono::steady_clock::now();
        if (m.lastRender != std::chrono::steady_clock::time_point{})
            m.governor.AddFrame(std::chrono::duration<float>(now - m.lastRender).count());
        m.lastRender = now;
        const float scale = m.governor.Scale();
        if (!m.governor.PixelLighting()) {
            m.meshProgram = &m.atCorners;
            stats_.pixelLighting = false;
        }
        if (scale < 1.0f) {
            scaled = m.sceneTarget.Begin(std::max(1, static_cast<int>(std::lround(m.width * scale))),
                std::max(1, static_cast<int>(std::lround(m.height * scale))));
            if (scaled) stats_.sceneScale = scale;
        }
    }

    m.cameras.assign(Camera::All().begin(), Camera::All().end());
    // A handful of cameras: an insertion sort keeps equal depths in creation order, as a
    // stable sort would, without the buffer std::stable_sort takes from the heap each frame.
    for (size_t i = 1; i < m.cameras.size(); ++i)
        for (size_t j = i; j > 0 && m.cameras[j - 1]->depth() > m.cameras[j]->depth(); --j)
            std::swap(m.cameras[j - 1], m.cameras[j]);

    // 1. The whole target, in the first camera's clear colour.
    const Color clear = m.cameras.empty() ? Color::Black() : m.cameras.front()->backgroundColor();
    glDepthMask(GL_TRUE);
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glClearDepthf(1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // 2. Background canvases: with a camera under the UI, inside its pass (after its
    // opaque meshes, at the far plane); otherwise here.
    m.canvas.CollectCanvases();
    const bool underUi
        = std::any_of(m.cameras.begin(), m.cameras.end(), [](const Camera* c) { return c->depth() < kOverUiDepth; });
    if (!underUi) stats_.drawCalls += m.canvas.Draw(GlCanvasPass::Band::Behind, stats_.uiQuads);

    // 3. Cameras under the UI, none of them shaded where the interface covers it opaquely.
    // (Unless a camera over the UI keeps the depth it finds: it would find the covers.)
    const bool overUiKeepsDepth = std::any_of(m.cameras.begin(), m.cameras.end(),
        [](const Camera* c) { return c->depth() >= kOverUiDepth && c->clearFlags() == CameraClear::Nothing; });
    if (underUi && !overUiKeepsDepth) m.canvas.CollectOccluders();
    stats_.sceneCovers = m.canvas.occluderCount();
    bool first = true;
    for (Camera* camera : m.cameras) {
        if (camera->depth() >= kOverUiDepth) continue;
        glDepthMask(GL_TRUE);
        if (!first && camera->clearFlags() == CameraClear::SolidColor) {
            const Color& c = camera->backgroundColor();
            glClearColor(c.r, c.g, c.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        } else if (camera->clearFlags() != CameraClear::Nothing) {
            glClear(GL_DEPTH_BUFFER_BIT);
        }
        // After the first camera's clear, or one of its own (else the covers are in the depth still).
        if (first || camera->clearFlags() != CameraClear::Nothing) m.canvas.DrawOccluders();
        m.DrawCamera(*camera, stats_, first && m.canvas.HasBehind());
        first = false;
    }

    // The first frame compiles a pixel program for every kind of drawing it does,
    // on this thread, before each is queued; the rasteriser's threads start only
    // when the queue is handed over. Handing the scene over here lets them
    // rasterise it while this thread prepares the interface (its programs, the
    // font, the glyphs), instead of after. Later frames compile nothing new:
    // one hand-over a frame is cheaper for them.
    if (m.frames == 0) glFlush();

    if (scaled) {
        // Not stretched where the interface's largest opaque panel will be painted.
        Edges cover;
        m.sceneTarget.End(m.width, m.height, m.canvas.LargestCover(cover) ? &cover : nullptr);
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
    }

    // 4. The UI.
    stats_.drawCalls += m.canvas.Draw(GlCanvasPass::Band::Interface, stats_.uiQuads);

    // 5. Cameras over the UI: their own depth, never a colour clear. The interface writes
    // no depth, so after a stretched scene the first of them finds it cleared already (a
    // second clear of the whole window costs a software rasteriser up to a millisecond).
    bool depthCleared = scaled;
    for (Camera* camera : m.cameras) {
        if (camera->depth() < kOverUiDepth) continue;
        glDepthMask(GL_TRUE);
        if (camera->clearFlags() != CameraClear::Nothing && !depthCleared) glClear(GL_DEPTH_BUFFER_BIT);
        depthCleared = false;
        m.DrawCamera(*camera, stats_, false);
    }

    // 6. Overlay canvases, over everything.
    stats_.drawCalls += m.canvas.Draw(GlCanvasPass::Band::Overlay, stats_.uiQuads);

    if (++m.frames % 600 == 0) {
        m.meshes.Sweep();
        m.textures.Sweep();
    }
}

void GlRenderer::Impl::DrawCamera(const Camera& camera, FrameStats& stats, bool background)
{
    const glm::mat4 viewProj = camera.ProjectionMatrix() * camera.ViewMatrix();
    DrawMeshes(camera, viewProj, stats, background);
    DrawParticles(camera, viewProj, stats);
}

void GlRenderer::Impl::DrawBackground(FrameStats& stats)
{
    stats.drawCalls += canvas.Draw(GlCanvasPass::Band::Behind, stats.uiQuads, true);
}

void GlRenderer::Impl::DrawMeshes(const Camera& camera, const glm::mat4& viewProj, FrameStats& stats, bool background)
{
    items.clear();
    ranked.clear();
    // A scene has a handful of materials and meshes: a linear search is cheapest.
    const auto rankOf = [this](const void* thing) {
        const auto found = std::find(ranked.begin(), ranked.end(), thing);
        if (found != ranked.end()) return static_cast<int>(found - ranked.begin());
        ranked.push_back(thing);
        return static_cast<int>(ranked.size()) - 1;
    };
    const Vector3 eye = camera.transform() ? camera.transform()->Position() : Vector3(0);
    for (const MeshRenderer* r : MeshRenderer::All()) {
        const Material* material = r->sharedMaterial().get();
        if (!r->mesh() || !material || !r->isActiveAndEnabled() || !camera.SeesLayer(r->layer())) continue;
        const GlMeshCache::Entry& mesh = meshes.Get(r->mesh());
        const glm::mat4 model = r->transform()->LocalToWorld();
        if (BoxOutsideView(viewProj * model, mesh.centre, mesh.halfSize)) continue;
        const Vector3 centre = Vector3(model * glm::vec4(mesh.centre, 1.0f));
        const Vector3 toCentre = centre - eye;
        items.push_back({material->renderQueue(), material->transparent(), material, &mesh, rankOf(material),
            rankOf(&mesh), static_cast<int>(items.size()), r, glm::dot(toCentre, toCentre), model});
    }
    if (items.empty()) {
        if (background) DrawBackground(stats);
        return;
    }
    std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.transparent != b.transparent) return !a.transparent;
        if (a.transparent && a.distance != b.distance) return a.distance > b.distance;
        if (a.materialRank != b.materialRank) return a.materialRank < b.materialRank;
        if (a.meshRank != b.meshRank) return a.meshRank < b.meshRank;
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.order < b.order;
    });
    instances.resize(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        const float* model = glm::value_ptr(items[i].model);
        std::copy(model, model + 16, instances[i].model);
        const Color c = items[i].renderer->EffectiveColor();
        instances[i].color[0] = c.r;
        instances[i].color[1] = c.g;
        instances[i].color[2] = c.b;
        instances[i].color[3] = c.a;
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(MeshInstance)), instances.data(),
        GL_STREAM_DRAW);

    const GlMeshProgram::Uniforms& mu = meshProgram->uniforms();
    const auto useMeshProgram = [&] {
        glUseProgram(meshProgram->id());
        glUniformMatrix4fv(mu.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
        glUniform3f(mu.toLight, toLight.x, toLight.y, toLight.z);
        glUniform3f(mu.lightColor, lightColor.r, lightColor.g, lightColor.b);
        glUniform3f(mu.ambient, ambient.r, ambient.g, ambient.b);
        glUniform3f(mu.cameraPos, eye.x, eye.y, eye.z);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        // The view mirrors z (cameras look along +z), which turns outward faces clockwise on screen.
        glFrontFace(GL_CW);
    };
    useMeshProgram();
    // The background goes where the opaque geometry ends, as a sky would: before the
    // first transparent item or the first item of a queue past the geometry's.
    constexpr int kLastOpaqueQueue = 2500;
    bool backgroundLeft = background;

    size_t begin = 0;
    while (begin < items.size()) {
        size_t end = begin + 1;
        while (end < items.size() && items[end].material == items[begin].material
            && items[end].mesh == items[begin].mesh && items[end].queue == items[begin].queue)
            ++end;
        const DrawItem& item = items[begin];
        if (backgroundLeft && (item.transparent || item.queue > kLastOpaqueQueue)) {
            DrawBackground(stats);
            backgroundLeft = false;
            useMeshProgram();
        }
        const Material& mat = *item.material;
        const GlMeshCache::Entry& mesh = *item.mesh;
        if (mesh.indexCount > 0) {
            if (item.transparent) {
                glEnable(GL_BLEND);
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                glDepthMask(GL_FALSE);
            } else {
                glDisable(GL_BLEND);
                glDepthMask(GL_TRUE);
            }
            const bool lit = mat.shader() == ShaderKind::Lit;
            glUniform1f(mu.lit, lit ? 1.0f : 0.0f);
            glUniform1f(mu.shininess, 4.0f + mat.glossiness() * mat.glossiness() * 124.0f);
            glUniform1f(mu.specular, mat.specular());
            glUniform3f(mu.emission, mat.emission().r, mat.emission().g, mat.emission().b);
            glBindVertexArray(mesh.vao);
            glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
            const size_t base = begin * sizeof(MeshInstance);
            for (int col = 0; col < 4; ++col) {
                glEnableVertexAttribArray(3 + col);
                glVertexAttribPointer(3 + col, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                    reinterpret_cast<void*>(base + col * 4 * sizeof(float)));
                glVertexAttribDivisor(3 + col, 1);
            }
            glEnableVertexAttribArray(7);
            glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                reinterpret_cast<void*>(base + offsetof(MeshInstance, color)));
            glVertexAttribDivisor(7, 1);
            glDrawElementsInstanced(
                GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(end - begin));
            ++stats.drawCalls;
            stats.meshInstances += static_cast<int>(end - begin);
        }
        begin = end;
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    if (backgroundLeft) DrawBackground(stats);
}

void GlRenderer::Impl::DrawParticles(const Camera& camera, const glm::mat4& viewProj, FrameStats& stats)
{
    particles.clear();
    for (const ParticleSystem* ps : ParticleSystem::All()) {
        if (!ps->isActiveAndEnabled() || !camera.SeesLayer(ps->gameObject()->layer())) continue;
        const Color tint = ps->material() ? ps->material()->color() : Color::White();
        const float scale = ps->transform() ? ps->transform()->LossyScale().x : 1.0f;
        for (int i = 0; i < ps->particleCount(); ++i) {
            const Particle& p = ps->particles()[i];
            const Vector3 w = ps->WorldPosition(i);
            const float size = ps->main.simulationSpace == SimulationSpace::Local ? p.size * scale : p.size;
            particles.push_back({{w.x, w.y, w.z, size},
                {p.color.r * tint.r, p.color.g * tint.g, p.color.b * tint.b, p.color.a * tint.a}});
        }
    }
    if (particles.empty()) return;
    const Quaternion rot = camera.transform() ? camera.transform()->Rotation() : Quaternion(1, 0, 0, 0);
    const Vector3 right = rot * Vector3(1, 0, 0);
    const Vector3 up = rot * Vector3(0, 1, 0);
    glUseProgram(particleProgram);
    glUniformMatrix4fv(pu.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3f(pu.right, right.x, right.y, right.z);
    glUniform3f(pu.up, up.x, up.y, up.z);
    glBindVertexArray(particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particles.size() * sizeof(ParticleInstance)),
        particles.data(), GL_STREAM_DRAW);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(particles.size()));
    ++stats.drawCalls;
    stats.particles += static_cast<int>(particles.size());
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

bool GlRenderer::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const
{
    width = impl_->width;
    height = impl_->height;
    if (width <= 0 || height <= 0) return false;
    std::vector<uint8_t> raw(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    if (glGetError() != GL_NO_ERROR) return false;
    // GL rows start at the bottom; files start at the top. The frame is opaque.
    rgba.resize(raw.size());
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::copy(raw.begin() + (height - 1 - y) * row, raw.begin() + (height - y) * row, rgba.begin() + y * row);
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return true;
}

bool GlRenderer::SaveScreenshot(const std::string& path) const
{
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!ReadPixels(rgba, w, h)) {
        Log::Error("Screenshot: cannot read the frame");
        return false;
    }
    return WritePng(path, w, h, rgba);
}

}  // namespace engine
