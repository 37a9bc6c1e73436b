/*
 * Maps property names to ids and from there to the two colours a material holds, main and
 * emission.
 */
#include "engine/render/material.h"

namespace engine {

Material::Material(std::string name, ShaderKind shader, Color color)
    : name_(std::move(name))
    , shader_(shader)
    , color_(color)
{
    // Particles blend, so they start in the transparent queue. This happens at construction only:
    // SetShader later changes neither the flag nor the queue.
    if (shader_ == ShaderKind::Particle) {
        transparent_ = true;
        renderQueue_ = kQueueTransparent;
    }
}

void Material::SetColor(std::string_view property, const Color& color)
{
    const uint32_t id = ShaderProperty::ToId(property);
    if (id == ShaderProperty::Color)
        color_ = color;
    else if (id == ShaderProperty::EmissionColor)
        emission_ = color;
}

Color Material::GetColor(std::string_view property) const
{
    const uint32_t id = ShaderProperty::ToId(property);
    if (id == ShaderProperty::EmissionColor) return emission_;
    if (id == ShaderProperty::Color) return color_;
    // An unknown name reads as clear, which a stored clear colour also gives; HasProperty tells
    // them apart.
    return Color::Clear();
}

bool Material::HasProperty(std::string_view property) const
{
    const uint32_t id = ShaderProperty::ToId(property);
    return id == ShaderProperty::Color || id == ShaderProperty::EmissionColor;
}

}  // namespace engine
