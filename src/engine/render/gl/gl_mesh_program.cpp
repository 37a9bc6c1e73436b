#include "engine/render/gl/gl_mesh_program.h"

#include "engine/render/gl/gl_resources.h"

namespace engine {
namespace {

// Meshes: one instanced call per mesh and material; the per-instance model
// matrix and colour come from a stream buffer rebuilt every frame.
const char* kAttributes = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
uniform mat4 uViewProj;
)";

// The sun, an ambient term, a highlight and a rim, for a surface of colour
// `base` with unit normal `n` seen along unit `v` (towards the eye).
const char* kLighting = R"(
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform vec3 uEmission;
uniform float uShininess;
uniform float uSpecular;
uniform float uLit;
vec3 Light(vec3 n, vec3 v, vec3 base)
{
    // Dot products of interpolated unit vectors can round past 1: clamped, so no
    // term below ever goes negative (that showed as a black speck facing the camera).
    float diffuse = clamp(dot(n, uToLight), 0.0, 1.0);
    float nh = clamp(dot(n, normalize(uToLight + v)), 0.0, 1.0);
    // pow(nh, shininess) is costly per pixel on weak GPUs; Schlick's rational form
    // x / (s - s x + x) gives nearly the same highlight for one division.
    float highlight = diffuse > 0.0 ? nh / (uShininess - uShininess * nh + nh) * uSpecular : 0.0;
    // A soft rim keeps the dark sides of the tower readable against the background.
    float edge = 1.0 - clamp(dot(n, v), 0.0, 1.0);
    float rim = edge * edge * edge * 0.15;
    return base * (uAmbient + uLightColor * diffuse) + uLightColor * highlight + vec3(rim) + uEmission;
}
)";

const char* kPerPixelVertex = R"(
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColor;
void main()
{
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPos, 1.0);
    vWorld = world.xyz;
    vNormal = transpose(inverse(mat3(model))) * aNormal;
    vColor = iColor;
    gl_Position = uViewProj * world;
}
)";

const char* kPerPixelFragment = R"(
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColor;
out vec4 outColor;
void main()
{
    if (uLit < 0.5) {
        outColor = vColor;
        return;
    }
    vec3 c = Light(normalize(vNormal), normalize(uCameraPos - vWorld), vColor.rgb);
    outColor = vec4(c, vColor.a);
}
)";

const char* kAtCornersVertex = R"(
out vec4 vColor;
void main()
{
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPos, 1.0);
    gl_Position = uViewProj * world;
    if (uLit < 0.5) {
        vColor = iColor;
        return;
    }
    vec3 n = normalize(transpose(inverse(mat3(model))) * aNormal);
    vColor = vec4(Light(n, normalize(uCameraPos - world.xyz), iColor.rgb), iColor.a);
}
)";

const char* kAtCornersFragment = R"(
in vec4 vColor;
out vec4 outColor;
void main()
{
    outColor = vColor;
}
)";

constexpr const char* kVersion = "#version 300 es\n";

}  // namespace

GlMeshProgram::~GlMeshProgram() { glDeleteProgram(id_); }

bool GlMeshProgram::Build(Lighting lighting, std::string& error)
{
    std::string vertex = std::string(kVersion) + "precision highp float;\n" + kAttributes;
    std::string fragment = std::string(kVersion) + "precision mediump float;\n";
    if (lighting == Lighting::PerPixel) {
        vertex += kPerPixelVertex;
        fragment = fragment + kLighting + kPerPixelFragment;
    } else {
        vertex = vertex + kLighting + kAtCornersVertex;
        fragment += kAtCornersFragment;
    }
    id_ = BuildProgram(vertex.c_str(), fragment.c_str(), error);
    if (!id_) return false;
    uniforms_ = {glGetUniformLocation(id_, "uViewProj"), glGetUniformLocation(id_, "uToLight"),
        glGetUniformLocation(id_, "uLightColor"), glGetUniformLocation(id_, "uAmbient"),
        glGetUniformLocation(id_, "uCameraPos"), glGetUniformLocation(id_, "uEmission"),
        glGetUniformLocation(id_, "uShininess"), glGetUniformLocation(id_, "uSpecular"),
        glGetUniformLocation(id_, "uLit")};
    return true;
}

}  // namespace engine
