/*
 * Answers what applies to an object by walking from it up its parents at each query; no result is
 * kept. A changed alpha or raycast switch is therefore simply seen by the next query. Changes to
 * interactable or to the parent cut-off are also pushed to the selectables below, through
 * NotifySelectables.
 */
#include "engine/ui/canvas_group.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/selectable.h"

namespace engine {

// NaN needs its own test: it fails every comparison, so std::clamp would hand it back unchanged.
void CanvasGroup::SetAlpha(float alpha) { alpha_ = std::isnan(alpha) ? 0 : std::clamp(alpha, 0.0f, 1.0f); }

void CanvasGroup::SetInteractable(bool on)
{
    if (interactable_ == on) return;
    interactable_ = on;
    NotifySelectables();
}

void CanvasGroup::SetIgnoreParentGroups(bool on)
{
    if (ignoreParentGroups_ == on) return;
    ignoreParentGroups_ = on;
    NotifySelectables();
}

namespace {
// Calls visit(group) for every active group that applies to `object`, nearest first.
template <class Visit>
void ForEachGroup(const GameObject& object, Visit visit)
{
    for (const GameObject* o = &object; o; o = o->parent()) {
        bool stop = false;
        for (const auto& c : o->Components()) {
            const auto* g = dynamic_cast<const CanvasGroup*>(c.get());
            if (!g || !g->isActiveAndEnabled()) continue;
            visit(*g);
            // Only noted here, so that other groups on the same object still count. With 0.5 on
            // this object ignoring parents and 0.2 on its parent, the effective alpha is 0.5, not
            // 0.1.
            stop = stop || g->ignoreParentGroups();
        }
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& object)
{
    float a = 1;
    ForEachGroup(object, [&](const CanvasGroup& g) { a *= g.alpha(); });
    return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object)
{
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { allowed = allowed && g.interactable(); });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object)
{
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { allowed = allowed && g.blocksRaycasts(); });
    return allowed;
}

void CanvasGroup::NotifySelectables()
{
    if (!gameObject()) return;
    for (Selectable* s : gameObject()->GetComponentsInChildren<Selectable>(true)) s->OnCanvasGroupChanged();
}

}  // namespace engine
