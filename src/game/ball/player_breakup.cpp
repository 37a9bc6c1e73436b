// The ball's skin (its model and its broken model) and the breakup on death.
#include "app/extend_kelvo.h"
#include "app/game_app.h"
#include "engine/core/log.h"
#include "engine/render/mesh_renderer.h"
#include "game/ball/player_controller.h"
#include "game/progress/actor_data.h"

namespace Zorbel {
namespace {

using engine::GameObject;
using engine::Vector3;

GameObject* FirstChild(const engine::Handle<GameObject>& holder)
{
    return holder && holder->ChildCount() > 0 ? holder->GetChild(0) : nullptr;
}

void DrawOnTop(engine::MeshRenderer* renderer)
{
    if (engine::Material* own = renderer ? renderer->material() : nullptr)
        own->SetRenderQueue(PlayerController::kModelRenderQueue);
}

}  // namespace

void PlayerController::SetActor()
{
    SetModel(ActorData::Actor);
    SetDestruct(ActorData::Actor);
}

void PlayerController::SetModel(int index)
{
    ResZorbel* registry = ResZorbel::Instance.Get();
    ResActor* skins = ResActor::Instance.Get();
    if (!registry || !skins || !registry->actorParent) {
        engine::Log::Error("PlayerController: no skin registry or model holder for the ball model");
        return;
    }
    GameObject* holder = registry->actorParent.Get();
    GameObject* current = FirstChild(registry->actorParent);
    GameObject* model = skins->GetActor(index);
    if (!model) return;
    ExtendKelvo::SetVisible(current, false);
    ExtendKelvo::AddActor(holder, model, true);
    model->transform()->SetLocalPosition(Vector3(0));
    // The model and every part of it (a skin's own parts, its detail).
    for (engine::MeshRenderer* renderer : model->GetComponentsInChildren<engine::MeshRenderer>(true))
        DrawOnTop(renderer);
    if (current) GameApp::Destroy(current);
}

void PlayerController::SetDestruct(int index)
{
    ResZorbel* registry = ResZorbel::Instance.Get();
    ResActor* skins = ResActor::Instance.Get();
    if (!registry || !skins || !registry->destructedParent) {
        engine::Log::Error("PlayerController: no skin registry or holder for the broken ball");
        return;
    }
    GameObject* holder = registry->destructedParent.Get();
    GameObject* current = FirstChild(registry->destructedParent);
    GameObject* broken = skins->GetDestruct(index);
    if (!broken) return;
    ExtendKelvo::SetVisible(current, false);
    ExtendKelvo::AddActor(holder, broken, true);
    broken->transform()->SetLocalPosition(Vector3(0));
    playerDestructedModel = broken;
    DestructInit();
    DestructedReset();
    StartCoroutine(DestructedReEnable());
    // The new broken ball waits out of sight for the next death, as after a
    // reset: a skin changed while a dialog shows over the tower must not leave
    // a shattered ball lying there.
    for (const auto& piece : destructRigidbodies)
        if (piece) piece->gameObject()->SetActive(false);
    ExtendKelvo::SetVisible(broken, false);
    if (current) GameApp::Destroy(current);
}

void PlayerController::DestructInit()
{
    destructRigidbodies.clear();
    desctructPlayerPositions.clear();
    GameObject* model = playerDestructedModel.Get();
    if (!model) return;
    for (engine::Rigidbody* body : model->GetComponentsInChildren<engine::Rigidbody>(false)) {
        destructRigidbodies.emplace_back(body);
        desctructPlayerPositions.push_back(body->transform()->LocalPosition());
    }
}

void PlayerController::DestructedReset()
{
    for (size_t i = 0; i < desctructPlayerPositions.size(); ++i) {
        engine::Rigidbody* body = destructRigidbodies[i].Get();
        if (!body) continue;
        body->SetIsKinematic(true);
        body->transform()->SetLocalPosition(desctructPlayerPositions[i]);
        body->transform()->SetRotation(engine::Quaternion(1, 0, 0, 0));
        body->SetVelocity(Vector3(0));
        body->SetAngularVelocity(Vector3(0));
        body->ResetCenterOfMass();
        body->ResetInertiaTensor();
    }
}

// The pieces stay frozen for the rest of the frame they were reset in, so
// physics takes the reset placement over before it moves them again.
engine::Routine PlayerController::DestructedReEnable()
{
    co_await engine::WaitForEndOfFrame{};
    for (size_t i = 0; i < desctructPlayerPositions.size(); ++i)
        if (engine::Rigidbody* body = destructRigidbodies[i].Get()) body->SetIsKinematic(false);
}

void PlayerController::DestructPlayer()
{
    for (size_t i = 0; i < destructRigidbodies.size(); ++i) {
        if (engine::Rigidbody* body = destructRigidbodies[i].Get()) {
            body->transform()->SetLocalPosition(desctructPlayerPositions[i]);
            body->gameObject()->SetActive(true);
        }
    }
    GameObject* root = playerTransform.Get();
    ExtendKelvo::SetVisible(root, false);
    GameObject* model = playerDestructedModel.Get();
    if (!model) return;
    if (root) model->transform()->SetPosition(root->transform()->Position());
    model->SetActive(true);
    // The blast comes from the tower's side of the ball: depth 0, whatever the ball's own depth.
    Vector3 centre = model->transform()->Position();
    centre.z = 0;
    for (const auto& piece : destructRigidbodies)
        if (engine::Rigidbody* body = piece.Get())
            body->AddExplosionForce(kExplosionForce, centre, kExplosionRadius, 0, engine::ForceMode::Impulse);
}

}  // namespace Zorbel
