#pragma once
// A program that draws meshes, lit one of two ways: per pixel, for the full-quality
// picture, or at the triangles' corners, which dynamic quality falls back on when a
// weak GPU cannot shade every pixel in time. Both light with the same sums; they
// differ only in where the sums are done.
#include <GLES3/gl3.h>
#include <string>

namespace engine {

class GlMeshProgram {
public:
    // Where the uniforms both programs share are.
    struct Uniforms {
        GLint viewProj = -1, toLight = -1, lightColor = -1, ambient = -1, cameraPos = -1, emission = -1, shininess = -1,
              specular = -1, lit = -1;
    };

    enum class Lighting { PerPixel, AtCorners };

    GlMeshProgram() = default;
    ~GlMeshProgram();
    GlMeshProgram(const GlMeshProgram&) = delete;
    GlMeshProgram& operator=(const GlMeshProgram&) = delete;

    // False with a reason when the context cannot build it.
    bool Build(Lighting lighting, std::string& error);
    GLuint id() const { return id_; }
    const Uniforms& uniforms() const { return uniforms_; }

private:
    GLuint id_ = 0;
    Uniforms uniforms_;
};

}  // namespace engine
