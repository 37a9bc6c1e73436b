/*
 * Builds ball models by cloning a template and then dressing the clone. GetActor and GetDestruct
 * both map the skin number to a template entry, let CloneEntry check and copy it, and give
 * base-model clones a material looked up by Material. The templates themselves are never altered.
 */
#include "game/resources/res_actor.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/mesh_renderer.h"

namespace Zorbel {

void ResActor::SetInstance(ResActor* i)
{
    if (!Instance) Instance = i;
}

void ResActor::Awake() { Instance = this; }

// matBalls is left out: materials are shared between copies, while the templates are object
// handles. A new handle field needs its own line here.
void ResActor::RemapReferences(const engine::CloneMap& map)
{
    for (auto& model : ObjModel) map.Remap(model);
    for (auto& detail : ObjDetail) map.Remap(detail);
    for (auto& model : ObjDestruct) map.Remap(model);
}

// Skin 7 clones ObjModel[0], wears matBalls[3] and gets ObjDetail[7] on top; skin 2 clones
// ObjModel[2] and keeps its materials.
engine::GameObject* ResActor::GetActor(int index)
{
    engine::GameObject* model = CloneEntry(ObjModel, ModelIndexOf(index), "ObjModel", index);
    if (model && !HasOwnModel(index)) SetModelMaterial(model, MaterialIndexOf(index));
    // Details are indexed by skin, not by template entry, and are optional, so a missing one is
    // not logged.
    const engine::GameObject* detail = model && index >= 0 && index < static_cast<int>(ObjDetail.size())
        ? ObjDetail[static_cast<size_t>(index)].Get()
        : nullptr;
    if (detail) {
        engine::GameObject* worn = engine::Instantiate(*detail, model);
        worn->transform()->SetLocalPosition(engine::Vector3(0));
        worn->SetActive(true);
    }
    return model;
}

engine::GameObject* ResActor::GetDestruct(int index)
{
    engine::GameObject* destruct = CloneEntry(ObjDestruct, ModelIndexOf(index), "ObjDestruct", index);
    if (destruct && !HasOwnModel(index)) SetBallMaterial(destruct->transform(), MaterialIndexOf(index));
    return destruct;
}

void ResActor::SetModelMaterial(engine::GameObject* model, int material)
{
    const engine::MaterialPtr* chosen = Material(material);
    if (!model || !chosen) return;
    if (auto* renderer = model->GetComponent<engine::MeshRenderer>()) {
        renderer->SetSharedMaterial(*chosen);
    } else {
        engine::Log::Error("ResActor: the ball model " + model->name() + " has no mesh renderer");
    }
}

void ResActor::SetBallMaterial(engine::Transform* destruct, int material)
{
    const engine::MaterialPtr* chosen = Material(material);
    if (!destruct || !chosen) return;
    // A child without a renderer is skipped silently, so only the pieces that have one are
    // recoloured.
    for (int i = 0; i < destruct->ChildCount(); ++i) {
        if (auto* renderer = destruct->GetChild(i)->gameObject()->GetComponent<engine::MeshRenderer>()) {
            renderer->SetSharedMaterial(*chosen);
        }
    }
}

// entry selects the template; listName and skin only label the log line.
engine::GameObject* ResActor::CloneEntry(
    const std::vector<engine::Handle<engine::GameObject>>& list, int entry, const char* listName, int skin) const
{
    const engine::GameObject* original
        = entry >= 0 && entry < static_cast<int>(list.size()) ? list[static_cast<size_t>(entry)].Get() : nullptr;
    if (!original) {
        engine::Log::Error("ResActor: no " + std::string(listName) + " entry " + std::to_string(entry) + " for skin "
            + std::to_string(skin));
        return nullptr;
    }
    return engine::Instantiate(*original, nullptr);
}

// The pointer refers into matBalls, so use it before that vector changes.
const engine::MaterialPtr* ResActor::Material(int material) const
{
    if (material >= 0 && material < static_cast<int>(matBalls.size()) && matBalls[static_cast<size_t>(material)]) {
        return &matBalls[static_cast<size_t>(material)];
    }
    engine::Log::Error("ResActor: no ball material " + std::to_string(material));
    return nullptr;
}

}  // namespace Zorbel
