/*
 * Copies components, flips their enabled flag and passes their routines to the RoutineScheduler;
 * enabledState_, shared with GameObject, keeps enable and disable hooks in pairs.
 */
#include "engine/core/component.h"

#include "engine/core/routine_scheduler.h"
#include "engine/core/scene.h"

namespace engine {

Component::Component(const Component& other)
    : Object()
    , enabled_(other.enabled_)
{
}

Component::~Component() = default;

void Component::SetEnabled(bool enabled)
{
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // On an inactive object only the flag changes; GameObject::RefreshActive reads it on
    // activation and runs OnEnable then.
    if (!gameObject_ || !gameObject_->activeInHierarchy() || destroying_) return;
    if (enabled && !enabledState_) {
        enabledState_ = true;
        Scene::Current().Register(this);
        OnEnable();
    } else if (!enabled && enabledState_) {
        // State and registration change before the hook, so SetEnabled called inside OnDisable
        // sees the new state.
        enabledState_ = false;
        Scene::Current().Unregister(this);
        OnDisable();
    }
}

RoutineHandle Component::StartCoroutine(Routine routine)
{
    // A routine cannot run on an inactive object (it would be stopped at once).
    if (!gameObject_ || !gameObject_->activeInHierarchy() || destroying_) return {};
    return RoutineScheduler::Get().Start(this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) { RoutineScheduler::Get().Stop(handle); }

void Component::StopAllCoroutines() { RoutineScheduler::Get().StopAll(this); }

}  // namespace engine
