#pragma once
// Delivery of one UI event to the handlers of an object.
//  - Execute: every enabled component of the object that implements the
//    interface gets the call (an object with a button and a trigger listener
//    serves both). Handlers are gathered first, so a handler may add or remove
//    components; one disabled by an earlier handler is skipped.
//  - GetEventHandler: the object itself or its nearest parent that has a handler.
//  - ExecuteHierarchy: Execute on that object; returns it (null when none).
#include <vector>

#include "engine/core/component.h"

namespace engine {

template <class Interface>
bool HasEventHandler(const GameObject* object)
{
    if (!object || !object->activeInHierarchy()) return false;
    for (const auto& c : object->Components())
        if (c->isActiveAndEnabled() && dynamic_cast<Interface*>(c.get())) return true;
    return false;
}

template <class Interface>
GameObject* GetEventHandler(GameObject* object)
{
    for (GameObject* o = object; o; o = o->parent())
        if (HasEventHandler<Interface>(o)) return o;
    return nullptr;
}

template <class Interface, class Call>
bool Execute(GameObject* object, Call&& call)
{
    if (!object || !object->activeInHierarchy()) return false;
    std::vector<Handle<Component>> targets;
    for (const auto& c : object->Components())
        if (c->isActiveAndEnabled() && dynamic_cast<Interface*>(c.get())) targets.emplace_back(c.get());
    for (const Handle<Component>& h : targets) {
        Component* c = h.Get();
        if (!c || !c->isActiveAndEnabled()) continue;
        call(*dynamic_cast<Interface*>(c));
    }
    return !targets.empty();
}

template <class Interface, class Call>
GameObject* ExecuteHierarchy(GameObject* object, Call&& call)
{
    GameObject* target = GetEventHandler<Interface>(object);
    if (target) Execute<Interface>(target, call);
    return target;
}

}  // namespace engine
