#pragma once
// The scene: the root objects, the list of enabled components the frame loop
// steps, and the destroys deferred to the end of the frame.
//
// Step order inside each pass is the order in which components were enabled.
// A component enabled during a pass is first stepped in the next pass;
// one disabled during a pass is skipped from then on.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"

namespace engine {

class Component;
class GameObject;
class Transform;

class Scene {
public:
    static Scene& Current();

    // Passes of the frame (called by the frame loop).
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void SendApplicationFocus(bool focus);
    void SendApplicationPause(bool paused);
    // Performs the destroys requested so far.
    void FlushDestroys();

    // The first active-or-not root object with this name, or a path below it ("Canvas/Hud/Score").
    GameObject* Find(std::string_view path) const;
    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots_; }
    int EnabledComponentCount() const { return enabledCount_; }
    int ObjectCount() const;

    // Destroys every object now (end of a test, end of the app).
    void Clear();

private:
    friend class GameObject;
    friend class Component;
    friend void Destroy(GameObject*);
    friend void Destroy(Component*);
    friend GameObject* Instantiate(const GameObject&, GameObject*);

    void Register(Component* c);
    void Unregister(Component* c);
    void Compact();
    template <class Step>
    void RunPass(Step step);

    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Component*> enabled_;
    std::vector<Handle<GameObject>> destroyObjects_;
    std::vector<Handle<Component>> destroyComponents_;
    std::vector<Handle<GameObject>> flushing_;
    int enabledCount_ = 0;
    int iterating_ = 0;
    bool needsCompact_ = false;
};

// The object tree's copy: maps each original object and component to its clone,
// so cloned components can point their references into the clone.
class CloneMap {
public:
    void Add(const Object* original, Object* clone) { pairs_.emplace_back(original, clone); }
    Object* Find(const Object* original) const
    {
        for (const auto& p : pairs_)
            if (p.first == original) return p.second;
        return nullptr;
    }
    template <class T>
    void Remap(Handle<T>& handle) const
    {
        if (T* t = handle.Get())
            if (Object* c = Find(t)) handle = Handle<T>(static_cast<T*>(c));
    }
    template <class T>
    void Remap(T*& ptr) const
    {
        if (ptr)
            if (Object* c = Find(ptr)) ptr = static_cast<T*>(c);
    }

private:
    std::vector<std::pair<const Object*, Object*>> pairs_;
};

// Copies an object tree with its components (their editor fields) under
// `parent` (a root when null). The copy keeps the original's local placement
// and own active flags; hooks run as for a new object.
GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);

}  // namespace engine
