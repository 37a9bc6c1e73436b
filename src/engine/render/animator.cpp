/*
 * Each step picks a state from the rules, moves the clip time forward, fires the events passed and
 * then writes the pose. Entering a state drops the binding, and the next step looks the curve
 * targets up again before using them. Listeners run in the middle of a step and may call back into
 * the animator, so a generation counter tells the outer step when its state has been replaced and
 * it must stop.
 */
#include "engine/render/animator.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/render/shader_property.h"

namespace engine {

// The playing state, time and targets keep their defaults, so the copy enters its state on its
// first step and binds to its own children instead of the source's. The clips themselves are
// shared.
Animator::Animator(const Animator& other)
    : Component(other)
    , speed(other.speed)
    , states_(other.states_)
    , rules_(other.rules_)
    , parameters_(other.parameters_)
{
}

void Animator::Update() { Advance(Time::deltaTime() * speed); }

int Animator::StringToHash(std::string_view name) { return static_cast<int>(ShaderProperty::ToId(name)); }

void Animator::SetBool(int id, bool value)
{
    for (Parameter& p : parameters_)
        if (p.id == id) {
            p.value = value;
            return;
        }
    parameters_.push_back({id, value});
}

bool Animator::GetBool(int id) const
{
    for (const Parameter& p : parameters_)
        if (p.id == id) return p.value;
    return false;
}

int Animator::AddState(std::string name, AnimationClipPtr clip)
{
    states_.push_back({std::move(name), std::move(clip)});
    // States are never removed or reordered, so the index stays valid.
    return static_cast<int>(states_.size() - 1);
}

void Animator::PlayWhen(std::string_view parameter, bool value, int state)
{
    // The order of calls is the priority. The state index is not checked here, so a rule may come
    // before the state it names.
    rules_.push_back({StringToHash(parameter), value, state});
}

void Animator::AddEventListener(std::string eventName, std::function<void()> listener)
{
    if (!listener) return;
    listeners_.push_back({std::move(eventName), std::make_shared<const std::function<void()>>(std::move(listener))});
}

void Animator::RemoveEventListeners(std::string_view eventName)
{
    std::erase_if(listeners_, [eventName](const Listener& l) { return l.name == eventName; });
}

const std::string& Animator::currentStateName() const
{
    static const std::string none;
    return state_ >= 0 && state_ < static_cast<int>(states_.size()) ? states_[state_].name : none;
}

int Animator::ChooseState() const
{
    // An unset parameter reads as false, so a rule waiting for false matches from the first step.
    // Rules whose state does not exist are passed over.
    for (const Rule& r : rules_)
        if (GetBool(r.parameter) == r.value && r.state >= 0 && r.state < static_cast<int>(states_.size()))
            return r.state;
    return states_.empty() ? -1 : 0;
}

void Animator::Enter(int state)
{
    state_ = state;
    time_ = 0;
    startPending_ = true;
    bound_ = false;
    // Tells any FireEvents or Advance still on the call stack that its state is gone.
    ++firing_;
}

void Animator::Bind()
{
    bound_ = true;
    targets_.clear();
    bindingTarget_.clear();
    if (state_ < 0 || !states_[state_].clip || !transform()) return;
    for (const AnimationBinding& b : states_[state_].clip->bindings()) {
        Transform* t = transform()->Find(b.path);
        GameObject* object = t ? t->gameObject() : nullptr;
        int index = -1;
        // Bindings on the same object share one target, so that its Euler axes are combined into a
        // single rotation.
        for (size_t i = 0; i < targets_.size(); ++i)
            if (targets_[i].object.Get() == object) index = static_cast<int>(i);
        if (index < 0 && object) {
            targets_.push_back({Handle<GameObject>(object), object->transform()->LocalEulerAngles(), {}, false});
            index = static_cast<int>(targets_.size() - 1);
        }
        // Relies on the Euler values standing last in AnimatedProperty; a new property added after
        // them would be taken for a rotation.
        const bool euler = b.property >= AnimatedProperty::LocalEulerX;
        if (index >= 0 && euler) targets_[index].animatesEuler = true;
        // Pushed even when it is -1 for a path not found, since Apply matches bindings and targets
        // by position.
        bindingTarget_.push_back(index);
    }
}

void Animator::FireEvents(float from, float to, bool includeFrom)
{
    const AnimationClip& clip = *states_[state_].clip;
    const int generation = firing_;
    const int stateAtStart = state_;
    for (size_t i = 0; i < clip.events().size(); ++i) {
        const AnimationEvent& e = clip.events()[i];
        // The start is normally exclusive and the end inclusive, so neighbouring steps do not fire
        // an event twice: one at 0.5 fires in the step 0.4 to 0.5 and not in 0.5 to 0.6.
        const bool after = includeFrom ? e.time >= from : e.time > from;
        if (!after || e.time > to) continue;
        for (size_t k = 0; k < listeners_.size(); ++k) {
            if (listeners_[k].name != e.name || !listeners_[k].call) continue;
            const auto call = listeners_[k].call;  // the listener may change the list
            (*call)();
            // A listener that only sets a parameter does not end the pass, as the state changes at
            // the next Advance. One that calls Advance itself can.
            if (generation != firing_ || stateAtStart != state_) return;
        }
    }
}

void Animator::Advance(float dt)
{
    const int wanted = ChooseState();
    if (wanted != state_) Enter(wanted);
    if (state_ < 0 || !states_[state_].clip) return;
    if (!bound_) Bind();
    const AnimationClip& clip = *states_[state_].clip;
    const float length = clip.Length();
    const int generation = firing_;

    float from = time_;
    // A negative dt counts as 0, so time does not run backwards.
    float to = time_ + std::max(dt, 0.0f);
    bool includeFrom = startPending_;
    startPending_ = false;
    if (length <= 0) {
        // With no length there is only the pose at 0, and events at 0 fire just on the step that
        // enters the state.
        FireEvents(from, from, includeFrom);
        if (generation != firing_) return;
        time_ = 0;
    } else if (!clip.looping) {
        // Once the end is reached, from and to are equal and the start is exclusive, so the last
        // pose holds and nothing fires again.
        to = std::min(to, length);
        FireEvents(from, to, includeFrom);
        if (generation != firing_) return;
        time_ = to;
    } else {
        // Each loop passed fires its events once; what is left starts the next loop at 0.
        float remaining = to - from;
        // Whole loops are dropped along with their events: for a length of 1, 100.25 becomes 0.25.
        if (remaining > length * 64) remaining = std::fmod(remaining, length);  // a stall, not a thousand loops
        for (;;) {
            const float end = from + remaining;
            // For a length of 1, a step of 1.3 from 0.9 fires (0.9, 1], then [0, 1], then [0, 0.2]
            // and stops at about 0.2. Landing exactly on the end wraps to 0, so events at the end
            // and at the start fire in the same step.
            if (end < length) {
                FireEvents(from, end, includeFrom);
                if (generation != firing_) return;
                time_ = end;
                break;
            }
            FireEvents(from, length, includeFrom);
            if (generation != firing_) return;
            remaining = end - length;
            from = 0;
            includeFrom = true;
        }
    }
    Apply();
}

void Animator::Apply()
{
    const AnimationClip& clip = *states_[state_].clip;
    // Axes without a curve keep the rotation the object had when it was bound.
    for (Target& t : targets_) t.euler = t.baseEuler;
    const auto& bindings = clip.bindings();
    // The second bound covers a clip that gained curves after Bind; those wait for the next
    // binding.
    for (size_t i = 0; i < bindings.size() && i < bindingTarget_.size(); ++i) {
        const int index = bindingTarget_[i];
        if (index < 0) continue;
        GameObject* object = targets_[index].object.Get();
        if (!object) continue;
        Transform* t = object->transform();
        const float v = bindings[i].curve.Evaluate(time_);
        // Read back for each binding, so an axis set by an earlier curve is kept when the next one
        // writes the whole vector.
        Vector3 p = t->LocalPosition();
        Vector3 s = t->LocalScale();
        switch (bindings[i].property) {
        case AnimatedProperty::LocalPositionX: p.x = v; break;
        case AnimatedProperty::LocalPositionY: p.y = v; break;
        case AnimatedProperty::LocalPositionZ: p.z = v; break;
        case AnimatedProperty::LocalScaleX: s.x = v; break;
        case AnimatedProperty::LocalScaleY: s.y = v; break;
        case AnimatedProperty::LocalScaleZ: s.z = v; break;
        case AnimatedProperty::LocalEulerX: targets_[index].euler.x = v; break;
        case AnimatedProperty::LocalEulerY: targets_[index].euler.y = v; break;
        case AnimatedProperty::LocalEulerZ: targets_[index].euler.z = v; break;
        }
        t->SetLocalPosition(p);
        t->SetLocalScale(s);
    }
    // Rotation is written once all the angles are known, and objects with no Euler curve keep
    // theirs untouched.
    for (Target& t : targets_)
        if (t.animatesEuler)
            if (GameObject* o = t.object.Get()) o->transform()->SetLocalRotation(EulerDegrees(t.euler));
}

}  // namespace engine
