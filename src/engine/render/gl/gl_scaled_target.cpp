/*
 * Begin sets up a framebuffer with a colour texture and a depth buffer for the caller to draw
 * into, and End draws that texture over the window. The GL objects are made on demand: the shader,
 * vertex array and buffer once, the framebuffer and its attachments again whenever the size
 * changes. End relies on what Begin made, so it belongs after a Begin that returned true. A
 * refusal by the context is remembered in broken_, and each later Begin then returns false at
 * once.
 */
#include "engine/render/gl/gl_scaled_target.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "engine/core/log.h"
#include "engine/render/gl/gl_resources.h"

namespace engine {
namespace {

// Positions in clip space: one triangle that covers the screen, or the rectangles
// around a hole; the texture coordinates run 0..1 over the visible part.
const char* kStretchVertex = R"(#version 300 es
precision highp float;
layout(location = 0) in vec2 aPos;
out vec2 vUv;
void main()
{
    vUv = aPos * 0.5 + 0.5;
    gl_Position = vec4(aPos, 0.0, 1.0);
}
)";

const char* kStretchFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform sampler2D uScene;
out vec4 outColor;
void main()
{
    outColor = texture(uScene, vUv);
}
)";

}  // namespace

GlScaledTarget::~GlScaledTarget()
{
    // Release leaves the stretch objects alone, as they don't depend on the size, so they are
    // deleted here. Deleting needs the context current.
    Release();
    if (stretchProgram_) glDeleteProgram(stretchProgram_);
    if (stretchVao_) glDeleteVertexArrays(1, &stretchVao_);
    if (stretchBuffer_) glDeleteBuffers(1, &stretchBuffer_);
}

void GlScaledTarget::Release()
{
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (colour_) glDeleteTextures(1, &colour_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    // Zeroed names keep a second Release from deleting again. A size of 0 by 0 matches no request
    // Begin accepts, so the next one builds anew.
    framebuffer_ = colour_ = depth_ = 0;
    width_ = height_ = 0;
}

bool GlScaledTarget::MakeStretch()
{
    // A non-zero program marks the whole set as made, so later calls cost one test.
    if (stretchProgram_) return true;
    std::string error;
    stretchProgram_ = BuildProgram(kStretchVertex, kStretchFragment, error);
    if (!stretchProgram_) {
        Log::Warning("Renderer: no stretch for a smaller scene here (" + error + "); drawn at full size");
        return false;
    }
    textureLocation_ = glGetUniformLocation(stretchProgram_, "uScene");
    glGenVertexArrays(1, &stretchVao_);
    glGenBuffers(1, &stretchBuffer_);
    glBindVertexArray(stretchVao_);
    glBindBuffer(GL_ARRAY_BUFFER, stretchBuffer_);
    glEnableVertexAttribArray(0);
    // The vertex array records the buffer bound at this moment as the source of attribute 0, so
    // the buffer must be bound first. Its contents can come later, in End.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindVertexArray(0);
    return true;
}

bool GlScaledTarget::Begin(int width, int height)
{
    // An empty size, as from a minimised window, fails this call only; broken_ stays as it was and
    // a later valid size can still succeed.
    if (broken_ || width <= 0 || height <= 0) return false;
    if (!MakeStretch()) {
        broken_ = true;
        return false;
    }
    if (width != width_ || height != height_) {
        // glTexStorage2D fixes a texture's size for good, so a new size needs new objects.
        Release();
        glGenFramebuffers(1, &framebuffer_);
        glGenTextures(1, &colour_);
        glGenRenderbuffers(1, &depth_);
        glBindTexture(GL_TEXTURE_2D, colour_);
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width, height);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Clamping keeps the linear filter from mixing in texels of the opposite edge along the
        // border.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::Warning("Renderer: no off-screen target for a smaller scene here; drawn at full size");
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            Release();
            broken_ = true;
            return false;
        }
        // The size is recorded only once the framebuffer is complete, so a matching size means a
        // usable target.
        width_ = width;
        height_ = height;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width_, height_);
    return true;
}

void GlScaledTarget::End(int width, int height, const Edges* hole)
{
    // Up to four rectangles of two triangles, or the one triangle over everything.
    float corners[2 * 6 * 4];
    int vertices = 0;
    const Edges screen{-1, -1, 1, 1};
    Edges pieces[4];
    const int count = hole ? CutOut(screen, *hole, pieces) : 1;
    // When cutting leaves the screen whole, the single triangle serves as well as it does without
    // a hole.
    if (!hole || (count == 1 && pieces[0] == screen)) {
        // The triangle reaches to 3 so that its long side passes through the corner (1, 1). Its
        // texture coordinates run to 2, but clipping leaves just 0..1.
        const float whole[6] = {-1, -1, 3, -1, -1, 3};
        std::copy(std::begin(whole), std::end(whole), corners);
        vertices = 3;
    } else {
        for (int i = 0; i < count; ++i) {
            const Edges& p = pieces[i];
            const float quad[12] = {
                p.left, p.bottom, p.right, p.bottom, p.right, p.top, p.left, p.bottom, p.right, p.top, p.left, p.top};
            // Each vertex takes two floats: the second rectangle starts at vertex 6, float 12.
            // Four rectangles fill all 48.
            std::copy(std::begin(quad), std::end(quad), corners + vertices * 2);
            vertices += 6;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    // Every pixel is replaced: nothing to test, blend or cull.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glUseProgram(stretchProgram_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, colour_);
    glUniform1i(textureLocation_, 0);
    glBindVertexArray(stretchVao_);
    glBindBuffer(GL_ARRAY_BUFFER, stretchBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(float) * 2 * vertices), corners, GL_STREAM_DRAW);
    // With no piece left there is nothing to draw, yet the state changes around this still happen.
    if (vertices > 0) glDrawArrays(GL_TRIANGLES, 0, vertices);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);  // drawn into again next frame: never left bound for sampling
    glUseProgram(0);
    // glClear obeys the depth mask, so leaving it off would stop the next clear of depth from
    // working.
    glDepthMask(GL_TRUE);
}

}  // namespace engine
