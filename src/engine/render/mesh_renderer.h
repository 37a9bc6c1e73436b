#pragma once
// Draws a mesh with a material at its object's transform, on its object's layer.
//
// Materials: sharedMaterial() is the material as assigned, shared with every
// other renderer using it. material() gives this renderer its own copy on first
// use (named "<name> (Instance)") and returns it; later calls return the same copy.
// Property blocks: SetPropertyBlock copies the block into the renderer;
// ClearPropertyBlock removes it, and the material's own colour shows again.
#include <memory>

#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/material_property_block.h"
#include "engine/render/mesh.h"
#include "engine/render/render_registry.h"

namespace engine {

class MeshRenderer : public Component {
public:
    // Data for other systems: never stepped by the scene.
    bool StepsEachFrame() const override { return false; }
    MeshRenderer() = default;
    MeshRenderer(MeshPtr mesh, MaterialPtr material)
        : mesh_(std::move(mesh))
        , material_(std::move(material))
    {
    }
    MeshRenderer(const MeshRenderer& other);

    std::unique_ptr<Component> CloneComponent() const override { return CloneAs(*this); }
    void OnEnable() override;
    void OnDisable() override;

    const MeshPtr& mesh() const { return mesh_; }
    void SetMesh(MeshPtr mesh) { mesh_ = std::move(mesh); }

    const MaterialPtr& sharedMaterial() const { return material_; }
    void SetSharedMaterial(MaterialPtr material);
    // Same as SetSharedMaterial: the renderer uses this material as given.
    void SetMaterial(MaterialPtr material) { SetSharedMaterial(std::move(material)); }
    // This renderer's own copy of its material (made on first call); null without a material.
    Material* material();

    void SetPropertyBlock(const MaterialPropertyBlock& block);
    // Copies the renderer's block into `out` (an empty block when it has none).
    void GetPropertyBlock(MaterialPropertyBlock& out) const;
    bool HasPropertyBlock() const { return !block_.IsEmpty(); }
    void ClearPropertyBlock() { block_.Clear(); }
    const MaterialPropertyBlock& propertyBlock() const { return block_; }

    // The colour it is drawn in: the block's "_Color" when set, else the material's.
    Color EffectiveColor() const;
    int layer() const { return gameObject() ? gameObject()->layer() : 0; }

    // Every enabled renderer (unordered).
    static const std::vector<MeshRenderer*>& All() { return RenderRegistry<MeshRenderer>::All(); }

private:
    friend class RenderRegistry<MeshRenderer>;
    MeshPtr mesh_;
    MaterialPtr material_;
    MaterialPropertyBlock block_;
    bool ownsInstance_ = false;
    int registrySlot_ = -1;
};

}  // namespace engine
