#include "game/screen/dialogs/dlg_preview_camera.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_find.h"

namespace Zorbel {

namespace {

// How far in front of the holder the camera stands, and the depth it sees.
constexpr float kStandOff = 1000;

}  // namespace

void ActorPreviewCamera::Align()
{
    const engine::GameObject* target = holder.Get();
    engine::Camera* camera = gameObject()->GetComponent<engine::Camera>();
    if (!target || !camera) return;
    const engine::Canvas* canvas = target->GetComponentInParent<engine::Canvas>();
    if (!canvas) return;
    const engine::Vector2 size = canvas->rootCanvas()->size();
    const engine::Vector2 spot = engine::CanvasCenterOf(*target);
    const engine::Vector3 world = target->transform()->Position();
    // The camera's centre shows the canvas centre; the holder must show at its own canvas spot (canvas y runs down).
    const engine::Vector2 toCentre{size.x * 0.5f - spot.x, size.y * 0.5f - spot.y};
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(size.y * 0.5f);
    camera->SetClipPlanes(1, kStandOff * 2);
    engine::Transform* t = gameObject()->transform();
    t->SetRotation(engine::Quaternion(1, 0, 0, 0));
    t->SetPosition({world.x + toCentre.x, world.y - toCentre.y, world.z - kStandOff});
}

void ActorPreviewCamera::RemapReferences(const engine::CloneMap& map) { map.Remap(holder); }

}  // namespace Zorbel
