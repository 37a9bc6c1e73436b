#pragma once
// The skin registry: ball model templates, broken-ball templates and ball
// materials, and the rule that turns a skin number into a ready model clone.
//
// Skin to model: skins 1 to 4 have models of their own (entries 1 to 4 of
// ObjModel and ObjDestruct), used unchanged. Every other skin (0, and 5 and
// above) is the base model, entry 0, in a ball material: matBalls[0] for
// skin 0 and matBalls[skin - 4] for skin 5 and above. So skin 5 wears
// material 1 and skin 20 material 16; skins 0 to 20 need at least 5 models
// and 17 materials.
//
// Every Get makes a new unparented object, which the caller owns (attaches or
// destroys). A skin whose template or material is missing is logged and gives
// null, or the base model in its own material.
//
// Instance: as ResZorbel (set at creation; SetInstance never replaces one).
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/material.h"

namespace Zorbel {

class ResActor : public engine::Component {
public:
    static constexpr int kFirstOwnModel = 1;
    static constexpr int kLastOwnModel = 4;
    // Skins from this one on are the base model with a detail over it.
    static constexpr int kFirstDetailed = kLastOwnModel + 1;

    // Per skin, the detail (stripes, dots, a face...) cloned onto the base model; empty for none.
    std::vector<engine::Handle<engine::GameObject>> ObjDetail;
    // Ball models: entry 0 the base model, entries 1 to 4 the own models of skins 1 to 4.
    std::vector<engine::Handle<engine::GameObject>> ObjModel;
    // Broken-ball models, indexed as ObjModel; entry 0 holds its pieces as
    // direct children, each with a mesh renderer.
    std::vector<engine::Handle<engine::GameObject>> ObjDestruct;
    // Ball materials: entry 0 for skin 0, entry k for skin k + 4.
    std::vector<engine::MaterialPtr> matBalls;

    static inline engine::Handle<ResActor> Instance;
    static void SetInstance(ResActor* i);

    // Whether the skin has a model of its own (skins 1 to 4).
    static bool HasOwnModel(int skin) { return skin >= kFirstOwnModel && skin <= kLastOwnModel; }
    // The template entry a skin is cloned from.
    static int ModelIndexOf(int skin) { return HasOwnModel(skin) ? skin : 0; }
    // The matBalls entry a base-model skin wears (0 for skin 0, skin - 4 from skin 5 on).
    static int MaterialIndexOf(int skin) { return skin == 0 ? 0 : skin - kLastOwnModel; }

    // A new clone of the skin's ball model, unparented, at its template's position.
    engine::GameObject* GetActor(int index);
    // A new clone of the skin's broken-ball model, unparented.
    engine::GameObject* GetDestruct(int index);
    // The model's mesh renderer gets entry `material` of matBalls.
    void SetModelMaterial(engine::GameObject* model, int material);
    // Every direct child's mesh renderer gets entry `material` of matBalls.
    void SetBallMaterial(engine::Transform* destruct, int material);

    ResActor() = default;
    ResActor(const ResActor& other) = default;
    std::unique_ptr<engine::Component> CloneComponent() const override { return CloneAs(*this); }
    void RemapReferences(const engine::CloneMap& map) override;
    void Awake() override;

private:
    engine::GameObject* CloneEntry(
        const std::vector<engine::Handle<engine::GameObject>>& list, int entry, const char* listName, int skin) const;
    const engine::MaterialPtr* Material(int material) const;
};

}  // namespace Zorbel
