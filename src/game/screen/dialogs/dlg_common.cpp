/*
 * Gives the dialogs their shared delays, sounds, flying icons and skin previews. A flight begins
 * with a copy of an icon placed under a container, and then a tween moves that copy to the target
 * and removes it. Both ends are measured in canvas points and turned into the container's local
 * space by one conversion, so source and target may sit under different parents. A preview is
 * built first and spun second, and both steps use the holder's rect as the tag of its animations.
 */
#include "game/screen/dialogs/dlg_common.h"

#include <cmath>

#include "app/actions.h"
#include "app/extend_kelvo.h"
#include "app/game_app.h"
#include "audio/sound_mgr.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_find.h"
#include "game/resources/res_actor.h"
#include "game/resources/res_zorbel.h"
#include "game/screen/zorbel_activity.h"

namespace Zorbel {

IDialogMgr* GameScreenOwner() { return ZorbelActivity::Instance.Get(); }

// Without an application root the work runs before this call returns, so a caller must have its
// own state ready first.
void AppDelay(float seconds, std::function<void()> run)
{
    if (!GameApp::Instance) {
        engine::Log::Warning("Dialog delay without an application root: runs at once");
        if (run) run();
        return;
    }
    Actions::delay(GameApp::Instance.Get(), seconds, std::move(run));
}

void PlayClip(const std::shared_ptr<engine::AudioClip>& clip)
{
    if (clip) SoundMgr::play(clip, "");
}

engine::Vector2 CanvasPointOf(const engine::GameObject* ui)
{
    if (!ui) return {0, 0};
    return engine::CanvasCenterOf(*ui);
}

// Solves d = x * ex + y * ey for the local x and y, where d is the offset from the container's
// centre, so rotation and scale are taken into account. For an upright, unscaled container centred
// at (300, 400), the point (350, 380) gives d = (50, -20), ex = (1, 0), ey = (0, -1), det = -1 and
// the result (50, 20).
engine::Vector2 LocalPointIn(engine::GameObject* container, engine::Vector2 canvasPoint)
{
    if (!container) return canvasPoint;
    const engine::RectTransform* rect = engine::RectTransform::Of(container);
    const auto corners = rect->CanvasCorners();  // bottom left, top left, top right, bottom right
    const float w = rect->width();
    const float h = rect->height();
    const engine::Vector2 centre = rect->CanvasCenter();
    // An empty rect has no steps to divide out, so the plain offset is used with y turned to run
    // up.
    if (w <= 0 || h <= 0) return {canvasPoint.x - centre.x, centre.y - canvasPoint.y};
    // Canvas steps of one local unit along the container's x (right) and y (up).
    const engine::Vector2 ex = (corners[2] - corners[1]) / w;
    const engine::Vector2 ey = (corners[1] - corners[0]) / h;
    const engine::Vector2 d = canvasPoint - centre;
    const float det = ex.x * ey.y - ex.y * ey.x;
    // The two axes have collapsed onto one line or a point, and dividing by det would give huge or
    // infinite positions.
    if (std::fabs(det) < 1e-6f) return {d.x, -d.y};
    return {(d.x * ey.y - d.y * ey.x) / det, (ex.x * d.y - ex.y * d.x) / det};
}

void PlaceAtCanvasPoint(engine::GameObject* ui, engine::Vector2 canvasPoint)
{
    if (!ui) return;
    engine::RectTransform* rect = engine::RectTransform::Of(ui);
    // LocalPointIn measures from the container's centre, so the anchors have to be centred for its
    // result to fit.
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    const engine::Vector2 local = LocalPointIn(ui->parent(), canvasPoint);
    engine::Transform* t = ui->transform();
    t->SetLocalPosition({local.x, local.y, t->LocalPosition().z});
}

engine::GameObject* MakeFlyCopy(engine::GameObject* source, engine::GameObject* container, bool stripChildren)
{
    if (!source || !container) return nullptr;
    const engine::Vector2 start = CanvasPointOf(source);
    engine::GameObject* copy = engine::Instantiate(*source, nullptr);
    copy->SetActive(true);
    ExtendKelvo::AddActor(container, copy, false);
    if (stripChildren) ExtendKelvo::ClearChildren(copy, true);
    // Done after the children are stripped, so what is left of the copy cannot catch taps while it
    // flies.
    for (engine::Graphic* g : copy->GetComponentsInChildren<engine::Graphic>(true)) g->SetRaycastTarget(false);
    // Canvas y runs down: up and to the right is (+x, -y).
    PlaceAtCanvasPoint(copy, {start.x + kFlyStartNudge.x, start.y - kFlyStartNudge.y});
    return copy;
}

void FlyToAndVanish(engine::GameObject* copy, float wait, const engine::GameObject* target, float duration)
{
    if (!copy) return;
    engine::RectTransform* rect = engine::RectTransform::Of(copy);
    // The end point is fixed now, before the wait, so a target that moves later is not followed.
    const engine::Vector2 end = LocalPointIn(copy->parent(), CanvasPointOf(target));
    const engine::Handle<engine::GameObject> self(copy);
    engine::TweenHandle seq = Actions::sequence(rect);
    if (wait > 0) seq.AppendInterval(wait);
    seq.Append(Actions::moveTo(rect, end, duration, true));
    seq.AppendCallback([self] {
        if (ResZorbel* res = ResZorbel::Instance.Get()) PlayClip(res->sCoinAdd);
        GameApp::Destroy(self.Get());
    });
}

void ShowKeyIndicators(const std::vector<engine::Handle<engine::GameObject>>& row, int keys)
{
    for (size_t i = 0; i < row.size(); ++i) {
        engine::GameObject* indicator = row[i].Get();
        if (!indicator || indicator->ChildCount() == 0) continue;
        // Keys beyond the length of the row simply have no indicator, and zero keys hides every
        // filled one.
        indicator->GetChild(0)->SetActive(static_cast<int>(i) < keys);
    }
}

engine::GameObject* BuildActorPreview(engine::GameObject* holder, int skin)
{
    if (!holder) return nullptr;
    holder->SetActive(true);
    ExtendKelvo::ClearActions(engine::RectTransform::Of(holder), true);
    ExtendKelvo::ClearChildren(holder, true);
    ResActor* actors = ResActor::Instance.Get();
    engine::GameObject* model = actors ? actors->GetActor(skin) : nullptr;
    // The old preview is already gone at this point, so a skin without a model leaves the holder
    // empty.
    if (!model) {
        engine::Log::Warning("Skin preview: no model for skin " + std::to_string(skin));
        return nullptr;
    }
    ExtendKelvo::AddActor(holder, model, true);
    model->transform()->SetLocalPosition({0, 0, -0.2f});
    model->SetLayer(holder->layer());
    for (int i = 0; i < model->ChildCount(); ++i) model->GetChild(i)->SetLayer(holder->layer());
    return model;
}

engine::TweenHandle SpinPreview(engine::GameObject* holder, engine::GameObject* model, float seconds)
{
    // BuildActorPreview clears the animations on this same rect, so a new preview ends the spin of
    // the last one. Neither argument is tested for null here, so check the model first.
    engine::RectTransform* tag = engine::RectTransform::Of(holder);
    engine::Transform* t = model->transform();
    engine::TweenHandle spin = engine::TweenManager::Instance().RotateBy(
        engine::Handle<engine::Object>(model), [t] { return t->LocalRotation(); },
        [t](const engine::Quaternion& q) { t->SetLocalRotation(q); }, engine::Vector3(0, 360, 0), seconds);
    return Actions::sequence(tag, spin);
}

}  // namespace Zorbel
