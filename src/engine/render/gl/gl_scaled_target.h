#pragma once
// An off-screen colour and depth target for drawing the scene at less than
// full resolution, then stretched onto the window's framebuffer (bilinear).
// Internal to the GL renderer. Requires a current GL ES 3.0 context.
//
// The stretch is one full-screen triangle sampling the colour texture, not a
// framebuffer blit: software rasterisers run a blit between formats through a
// slow generic path (as long as drawing the whole scene), while a textured
// triangle runs their compiled pixel loop.
#include <GLES3/gl3.h>

#include "engine/render/area_cut.h"

namespace engine {

class GlScaledTarget {
public:
    GlScaledTarget() = default;
    ~GlScaledTarget();
    GlScaledTarget(const GlScaledTarget&) = delete;
    GlScaledTarget& operator=(const GlScaledTarget&) = delete;

    // Binds the target at this size (made or remade as needed) and sets the viewport;
    // false when the context cannot make it (the caller then draws at full size).
    bool Begin(int width, int height);
    // Stretches what was drawn over the default framebuffer's (0, 0, width, height),
    // and binds the default framebuffer again. Leaves blending, depth test and face
    // culling off and no program bound. A `hole` (clip space) is left out: the
    // interface paints it over opaquely, so its pixels need not be drawn twice.
    void End(int width, int height, const Edges* hole = nullptr);

private:
    void Release();
    bool MakeStretch();
    GLuint framebuffer_ = 0, colour_ = 0, depth_ = 0;
    GLuint stretchProgram_ = 0, stretchVao_ = 0, stretchBuffer_ = 0;
    GLint textureLocation_ = -1;
    int width_ = 0, height_ = 0;
    bool broken_ = false;  // the context refused it once: not asked again
};

}  // namespace engine
