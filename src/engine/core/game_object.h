#pragma once
// Scene objects and their transforms.
//
// Ownership: the Scene owns root objects; every object owns its children and
// its components (std::unique_ptr). Everything else refers to objects through
// engine::Handle, which reads as empty once the object is gone.
//
// Activity: an object is active in the hierarchy when its own flag and every
// parent's flag are set. Changes propagate at once and run the components'
// enable/disable hooks in child order (parents first).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/type_lookup.h"
#include "engine/core/types.h"

namespace engine {

class Component;
class GameObject;
class Scene;

class Transform {
public:
    explicit Transform(GameObject* owner)
        : owner_(owner)
    {
    }
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;
    ~Transform();

    GameObject* gameObject() const { return owner_; }

    const Vector3& LocalPosition() const { return localPosition_; }
    const Quaternion& LocalRotation() const { return localRotation_; }
    const Vector3& LocalScale() const { return localScale_; }
    void SetLocalPosition(const Vector3& p)
    {
        localPosition_ = p;
        Changed();
    }
    void SetLocalRotation(const Quaternion& q)
    {
        localRotation_ = q;
        Changed();
    }
    void SetLocalScale(const Vector3& s)
    {
        localScale_ = s;
        Changed();
    }

    // Change notes. A system that keeps its own copy of some objects' local
    // placement (the physics keeps its colliders') watches their transforms;
    // a change of a watched transform's local values or of its parent is then
    // noted once, until the system takes the note. So the system looks only
    // at what changed instead of comparing every copy each time it looks.
    void Watch() { ++watchers_; }
    void Unwatch()
    {
        if (watchers_ > 0) --watchers_;
    }
    // The next watched transform changed since its note was last taken (its
    // note is taken with it); null when there is none. A transform that goes
    // away takes its own note with it.
    static Transform* TakeChangeNote();
    Vector3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& degrees);

    // World placement, through every parent.
    Vector3 Position() const;
    Quaternion Rotation() const;
    Vector3 LossyScale() const;
    void SetPosition(const Vector3& world);
    void SetRotation(const Quaternion& world);
    glm::mat4 LocalToWorld() const;
    glm::mat4 WorldToLocal() const;
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    void Rotate(const Vector3& eulerDegrees);  // about the local axes

    // Hierarchy (forwarded to the object).
    Transform* Parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const;
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // A direct child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;

private:
    friend class GameObject;
    void Changed()
    {
        worldStamp_ = 0;
        if (watchers_ > 0 && !noted_) Note();
    }
    void Note();
    // The world placement, kept until this transform's local values change
    // or the parent's world placement does (or the parent is another one).
    const glm::mat4& World() const;

    GameObject* owner_;
    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1, 1, 1};
    uint16_t watchers_ = 0;
    bool noted_ = false;
    // The kept world placement: 0 in worldStamp_ when it must be worked out
    // again; parentStamp_ is the parent's worldStamp_ it was worked out from
    // (0 without a parent).
    mutable glm::mat4 world_{1};
    mutable uint64_t worldStamp_ = 0;
    mutable uint64_t parentStamp_ = 0;
};

class GameObject : public Object {
public:
    // Creates an active object under `parent` (a scene root when null) in the current scene.
    static GameObject* Create(std::string name = "GameObject", GameObject* parent = nullptr);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    void SetLayerRecursively(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform* transform() { return &transform_; }
    const Transform* transform() const { return &transform_; }
    GameObject* parent() const { return parent_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    GameObject* GetChild(int index) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    bool IsChildOf(const GameObject* ancestor) const;
    // Path from the scene root, names joined by '/'.
    std::string Path() const;

    // Components. Adding to an active object runs its creation and enable hooks at once.
    template <class T, class... Args>
    T* AddComponent(Args&&... args)
    {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    template <class T>
    T* GetComponent() const
    {
        for (const auto& c : components_)
            if (auto* t = CastTo<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const
    {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : children_)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const
    {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_)
            if (auto* t = CastTo<T>(c.get())) out.push_back(t);
        for (const auto& child : children_) child->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const
    {
        std::vector<T*> out;
        GetComponentsInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const
    {
        for (const GameObject* o = this; o; o = o->parent_)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Marked for destruction at the end of the frame.
    bool IsDestroying() const { return destroying_; }

private:
    friend class Scene;
    friend class Transform;
    friend class Component;
    friend std::unique_ptr<GameObject> CloneTree(const GameObject&, class CloneMap&);
    friend GameObject* Instantiate(const GameObject&, GameObject*);

    explicit GameObject(std::string name);
    void Attach(std::unique_ptr<Component> component);
    void RefreshActive(bool parentActive);
    void DetachFromParent(std::unique_ptr<GameObject>& owned);
    std::vector<std::unique_ptr<GameObject>>& SiblingList();

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    Transform transform_;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

// Destruction at the end of the frame (the object vanishes from lookups then).
void Destroy(GameObject* object);
void Destroy(Component* component);

}  // namespace engine
