/*
 * Handles a renderer's listing while enabled and its switch from a shared material to a private
 * one. ownsInstance_ records which kind material_ holds: assigning a material clears it, and
 * material() copies only while it is false.
 */
#include "engine/render/mesh_renderer.h"

namespace engine {

// ownsInstance_ and registrySlot_ are left at their defaults, false and -1. A copied slot of 0 or
// more would make Add return early, so the clone would never be listed.
MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Component(other)
    , mesh_(other.mesh_)
    , material_(other.material_)
    , block_(other.block_)
{
    // A clone shares the original's material until it asks for its own copy.
}

void MeshRenderer::OnEnable() { RenderRegistry<MeshRenderer>::Add(this, registrySlot_); }

void MeshRenderer::OnDisable() { RenderRegistry<MeshRenderer>::Remove(this, registrySlot_); }

void MeshRenderer::SetSharedMaterial(MaterialPtr material)
{
    material_ = std::move(material);
    ownsInstance_ = false;
}

Material* MeshRenderer::material()
{
    if (!material_) return nullptr;
    if (!ownsInstance_) {
        auto copy = std::make_shared<Material>(*material_);
        copy->SetName(material_->name() + " (Instance)");
        material_ = std::move(copy);
        ownsInstance_ = true;
    }
    return material_.get();
}

void MeshRenderer::SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }

void MeshRenderer::GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }

Color MeshRenderer::EffectiveColor() const
{
    if (block_.HasColor(ShaderProperty::Color)) return block_.GetColor(ShaderProperty::Color);
    return material_ ? material_->color() : Color::White();
}

}  // namespace engine
