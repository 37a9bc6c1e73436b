#pragma once
// Components: behaviour attached to a scene object.
//
// Hooks, in the order the engine calls them:
//   Awake       once, when the object is first active in the hierarchy
//               (deferred for objects created or cloned inactive)
//   OnEnable    each time the component becomes effectively enabled
//   Start       once, before its first FixedUpdate or Update
//   FixedUpdate every physics step; Update every frame; LateUpdate after all Updates
//   OnDisable   each time it stops being effectively enabled (also before destroy)
//   OnDestroy   once, when destroyed, if Awake ran
// Effectively enabled = the component's own flag and its object's active-in-hierarchy.
// Deactivating an object stops every timed routine its components run.
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace engine {

class CloneMap;

class Component : public Object {
public:
    Component() = default;
    // A copy (used by cloning) has the original's editor fields but is not
    // attached and has run no hooks; it gets a fresh identity.
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Own flag and the object's activity together.
    bool IsDestroying() const { return destroying_; }
    bool isActiveAndEnabled() const { return enabled_ && gameObject_ && gameObject_->activeInHierarchy(); }

    // Timed routines run on this component: the routine starts at once and runs to its first wait.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    // Cloning: a component that can live in a template returns a copy of itself
    // (usually `return CloneAs(*this);`), and points references into the
    // cloned tree in RemapReferences.
    virtual std::unique_ptr<Component> CloneComponent() const { return nullptr; }
    virtual void RemapReferences(const CloneMap&) {}

    // False for components that never step (renderers, colliders, UI graphics):
    // the scene then leaves them out of its step lists, and Start is not called.
    // A class that overrides Start, FixedUpdate, Update or LateUpdate steps.
    virtual bool StepsEachFrame() const { return true; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Focus and pause of the whole app, sent to every active component.
    virtual void OnApplicationFocus(bool /*focus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}

protected:
    template <class T>
    static std::unique_ptr<Component> CloneAs(const T& self)
    {
        return std::make_unique<T>(self);
    }

private:
    friend class GameObject;
    friend class Scene;
    friend std::unique_ptr<GameObject> CloneTree(const GameObject&, CloneMap&);

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledState_ = false;  // OnEnable ran and OnDisable has not
    bool destroying_ = false;
    int updateSlot_ = -1;  // index in the scene's update list
};

// Clones the component's whole object and returns the clone's matching component.
GameObject* Instantiate(const GameObject& original, GameObject* parent);
template <class T>
T* Instantiate(const T& component, GameObject* parent = nullptr)
{
    const GameObject* source = component.gameObject();
    const auto& list = source->Components();
    size_t index = 0;
    while (index < list.size() && list[index].get() != &component) ++index;
    GameObject* copy = Instantiate(*source, parent);
    return index < copy->Components().size() ? dynamic_cast<T*>(copy->Components()[index].get()) : nullptr;
}

}  // namespace engine
