#pragma once
// Materials: how a surface is shaded. A material is shared by every renderer
// that uses it (std::shared_ptr); per-renderer colours go through property
// blocks (material_property_block.h) so that no material copies are made.
//
// The colour property "_Color" is the material's main colour; a property block
// on a renderer overrides it for that renderer only.
// Render queue: lower draws first; 2000 is the opaque geometry, 3000 and above
// draw after it (transparent, or on top like the ball).
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/types.h"
#include "engine/render/shader_property.h"

namespace engine {

enum class ShaderKind {
    Lit,  // diffuse and specular light from one sun plus ambient
    Unlit,  // the colour as it is
    Particle,  // soft round billboards, additive-free alpha blending
    UiGrey,  // UI images drawn in grey (unaffordable buttons, unlit key slots)
};

class Material {
public:
    static constexpr int kQueueGeometry = 2000;
    static constexpr int kQueueTransparent = 3000;

    explicit Material(std::string name = "Material", ShaderKind shader = ShaderKind::Lit, Color color = Color::White());
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    ShaderKind shader() const { return shader_; }
    void SetShader(ShaderKind shader) { shader_ = shader; }

    // Main colour, the "_Color" property.
    const Color& color() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    // By property name: "_Color" and "_EmissionColor" are known; others are ignored.
    void SetColor(std::string_view property, const Color& color);
    Color GetColor(std::string_view property) const;
    bool HasProperty(std::string_view property) const;

    const Color& emission() const { return emission_; }
    // Smoothness in 0..1: the higher, the smaller and brighter the highlight.
    float glossiness() const { return glossiness_; }
    void SetGlossiness(float g) { glossiness_ = g; }
    // Strength of the specular highlight, 0..1.
    float specular() const { return specular_; }
    void SetSpecular(float s) { specular_ = s; }

    int renderQueue() const { return renderQueue_; }
    void SetRenderQueue(int queue) { renderQueue_ = queue; }
    // Blended with alpha instead of written opaque (also true for queue >= 3000 with alpha < 1).
    bool transparent() const { return transparent_; }
    void SetTransparent(bool t) { transparent_ = t; }

private:
    std::string name_;
    ShaderKind shader_;
    Color color_;
    Color emission_ = Color::Black();
    float glossiness_ = 0.6f;
    float specular_ = 0.5f;
    int renderQueue_ = kQueueGeometry;
    bool transparent_ = false;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
