/*
 * Builds each animation as a getter, a setter and an end value for the tween manager, then passes
 * the handle through Own, which gives it the component's id and ties it to the component's life.
 * Callers get the handle back and can chain further settings on it. End values are fixed when the
 * method is called, while the getters and setters run later against the live transform, graphic or
 * canvas group.
 */
#include "app/actions.h"

#include <memory>

#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

using engine::Component;
using engine::TweenHandle;
using engine::TweenManager;
using engine::Vector3;

namespace {

// Tag and bind one animation to its component.
TweenHandle Own(Component* ui, TweenHandle tween)
{
    return tween.SetId(ui->InstanceId()).SetTarget(engine::Handle<engine::Object>(ui));
}

}  // namespace

TweenHandle Actions::sequence(Component* ui) { return Own(ui, TweenManager::Instance().Sequence()); }

// The action need not carry the component's id itself, because the sequence around it does;
// CommUtil::PlayAnimScore relies on this to tag a bare tween.
TweenHandle Actions::sequence(Component* ui, const TweenHandle& action) { return sequence(ui).Append(action); }

TweenHandle Actions::ShakePosition(Component* ui, float duration, float strength)
{
    // The lambdas here and below hold a bare pointer, so the tween must not outlive the component;
    // the target set by Own is what ends it in time.
    engine::Transform* t = ui->transform();
    return Own(ui,
        TweenManager::Instance()
            .Shake(
                ui, [t] { return t->LocalPosition(); }, [t](const Vector3& p) { t->SetLocalPosition(p); }, duration,
                strength, 10, 90, true)
            .SetSnapping(false));
}

TweenHandle Actions::moveTo(Component* ui, engine::Vector2 xy, float duration, bool local)
{
    return moveTo(ui, xy.x, xy.y, duration, local);
}

TweenHandle Actions::moveTo(Component* ui, float x, float y, float duration, bool local)
{
    engine::Transform* t = ui->transform();
    TweenManager& tm = TweenManager::Instance();
    if (local) {
        // z is read once, now. The setter writes the whole vector, so a z changed by other code
        // during the move is overwritten.
        const Vector3 end(x, y, t->LocalPosition().z);
        return Own(ui,
            tm.To(
                ui, [t] { return t->LocalPosition(); }, [t](const Vector3& p) { t->SetLocalPosition(p); }, end,
                duration));
    }
    const Vector3 end(x, y, t->Position().z);
    return Own(ui,
        tm.To(
            ui, [t] { return t->Position(); }, [t](const Vector3& p) { t->SetPosition(p); }, end, duration));
}

TweenHandle Actions::moveToX(Component* ui, float x, float duration)
{
    engine::Transform* t = ui->transform();
    return Own(ui,
        TweenManager::Instance().To(
            ui, [t] { return t->LocalPosition().x; },
            [t](float v) {
                // The position is read again on each step and only x replaced, so another
                // animation may drive y or z at the same time. moveTo does not allow this, as it
                // writes all three.
                Vector3 p = t->LocalPosition();
                p.x = v;
                t->SetLocalPosition(p);
            },
            x, duration));
}

TweenHandle Actions::scaleTo(Component* ui, float sxy, float duration) { return scaleTo(ui, sxy, sxy, duration); }

TweenHandle Actions::scaleTo(Component* ui, float sx, float sy, float duration)
{
    engine::Transform* t = ui->transform();
    const Vector3 end(sx, sy, t->LocalScale().z);
    return Own(ui,
        TweenManager::Instance().To(
            ui, [t] { return t->LocalScale(); }, [t](const Vector3& s) { t->SetLocalScale(s); }, end, duration));
}

TweenHandle Actions::alpha(engine::Graphic* ui, float alpha, float duration)
{
    return Own(ui,
        TweenManager::Instance().To(
            ui, [ui] { return ui->color().a; },
            [ui](float a) {
                // Only the opacity is replaced on the current colour, so a tint set during the
                // fade survives.
                engine::Color c = ui->color();
                c.a = a;
                ui->SetColor(c);
            },
            alpha, duration));
}

TweenHandle Actions::alpha(engine::CanvasGroup* ui, float alpha, float duration)
{
    return Own(ui,
        TweenManager::Instance().To(
            ui, [ui] { return ui->alpha(); }, [ui](float a) { ui->SetAlpha(a); }, alpha, duration));
}

TweenHandle Actions::RotateBy(Component* ui, Vector3 end, float duration)
{
    engine::Transform* t = ui->transform();
    return Own(ui,
        TweenManager::Instance().RotateBy(
            ui, [t] { return t->LocalRotation(); }, [t](const engine::Quaternion& q) { t->SetLocalRotation(q); }, end,
            duration));
}

TweenHandle Actions::delay(Component* ui, float delaySeconds, Action action)
{
    // The action is boxed: a std::function may be larger than a callback's inline room.
    auto box = std::make_shared<Action>(std::move(action));
    // Copies of the callback share the one boxed action. An empty action is skipped, since calling
    // an empty std::function throws; the sequence then just waits.
    return sequence(ui).AppendInterval(delaySeconds).AppendCallback([box] {
        if (*box) (*box)();
    });
}
