/*
 * Keeps the tree of scene objects, works out world placements through it and carries activity
 * changes down to the component hooks. Setting a local value only clears the kept world matrix
 * and, for a watched transform, leaves a change note; the matrix is rebuilt when someone next
 * reads it. Objects move between sibling lists as owning pointers, and the parent link decides
 * which list that is. Reparenting therefore has a fixed order: read the world placement, detach,
 * relink, write the placement back, then refresh activity. The note list and the stamp counter are
 * shared by all transforms.
 */
#include "engine/core/game_object.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/component.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/scene.h"

namespace engine {

// ---- Transform --------------------------------------------------------------

namespace {

// Watched transforms changed since their notes were last taken, each once.
std::vector<Transform*>& ChangeNotes()
{
    static std::vector<Transform*> notes;
    return notes;
}

}  // namespace

Transform::~Transform()
{
    // noted_ says whether the list holds this pointer, so the search is skipped for the rest.
    // Without the erase, TakeChangeNote could hand out a destroyed transform.
    if (!noted_) return;
    std::vector<Transform*>& notes = ChangeNotes();
    if (const auto at = std::find(notes.begin(), notes.end(), this); at != notes.end()) notes.erase(at);
}

void Transform::Note()
{
    noted_ = true;
    ChangeNotes().push_back(this);
}

Transform* Transform::TakeChangeNote()
{
    std::vector<Transform*>& notes = ChangeNotes();
    if (notes.empty()) return nullptr;
    // The latest note comes out first. Clearing noted_ lets the next change queue the transform
    // again, even one made while the caller handles this note. Unwatch does not withdraw a note,
    // so a transform nobody watches any more can still come out here.
    Transform* t = notes.back();
    notes.pop_back();
    t->noted_ = false;
    return t;
}

Vector3 Transform::LocalEulerAngles() const { return ToEulerDegrees(localRotation_); }
void Transform::SetLocalEulerAngles(const Vector3& degrees)
{
    localRotation_ = EulerDegrees(degrees);
    Changed();
}

namespace {

// Every placement matrix is affine (its last row is 0 0 0 1), so the products
// leave out the terms that row would only multiply by zero: the same values,
// at a third of the multiplications.
glm::mat4 AffineProduct(const glm::mat4& a, const glm::mat4& b)
{
    glm::mat4 m;
    for (int j = 0; j < 3; ++j) m[j] = a[0] * b[j][0] + a[1] * b[j][1] + a[2] * b[j][2];
    // The position column of b has 1 in its last row, so a[3] is added once here and not in the
    // loop. With a moving by (5,0,0) and b by (1,0,0), the result is a[0] * 1 + a[3], which moves
    // by (6,0,0).
    m[3] = a[0] * b[3][0] + a[1] * b[3][1] + a[2] * b[3][2] + a[3];
    return m;
}

}  // namespace

namespace {

// Every worked-out world placement gets a new number, so a child that kept
// its parent's number knows whether the parent's placement is still the one
// it was worked out from. Never reset: a number given again could make a
// kept placement look current.
uint64_t lastWorldStamp = 0;

}  // namespace

const glm::mat4& Transform::World() const
{
    const GameObject* parentObject = owner_->parent();
    const Transform* parent = parentObject ? parentObject->transform() : nullptr;
    // This call must come before the parent's stamp is read, because it may renew that stamp. It
    // climbs to the root on each read, so a change in an ancestor reaches us as a new number: if
    // we kept 7 and the parent was rebuilt as 12, our matrix is rebuilt too.
    const glm::mat4* parentWorld = parent ? &parent->World() : nullptr;
    const uint64_t parentStamp = parent ? parent->worldStamp_ : 0;
    if (worldStamp_ != 0 && parentStamp_ == parentStamp) return world_;
    // Translation * rotation * scale, written out: the rotation's columns
    // scaled, the position in the last column.
    glm::mat4 m = glm::mat4_cast(localRotation_);
    m[0] *= localScale_.x;
    m[1] *= localScale_.y;
    m[2] *= localScale_.z;
    m[3] = glm::vec4(localPosition_, 1);
    world_ = parentWorld ? AffineProduct(*parentWorld, m) : m;
    // Counting up before use makes the first stamp 1, which leaves 0 free to mean "work it out
    // again" and "no parent".
    worldStamp_ = ++lastWorldStamp;
    parentStamp_ = parentStamp;
    return world_;
}

glm::mat4 Transform::LocalToWorld() const { return World(); }

// The inverse is worked out on each call, not kept. It exists only while no scale axis from here
// up to the root is zero.
glm::mat4 Transform::WorldToLocal() const { return glm::inverse(LocalToWorld()); }

Vector3 Transform::Position() const
{
    if (const GameObject* p = owner_->parent()) return p->transform()->TransformPoint(localPosition_);
    return localPosition_;
}

Quaternion Transform::Rotation() const
{
    if (const GameObject* p = owner_->parent()) return p->transform()->Rotation() * localRotation_;
    return localRotation_;
}

Vector3 Transform::LossyScale() const
{
    // Scales are multiplied axis by axis and rotation is ignored: (2,1,1) over (3,1,1) gives
    // (6,1,1). Under a rotated child of an unevenly scaled parent this only approximates what the
    // matrix does.
    if (const GameObject* p = owner_->parent()) return p->transform()->LossyScale() * localScale_;
    return localScale_;
}

void Transform::SetPosition(const Vector3& world)
{
    if (const GameObject* p = owner_->parent())
        localPosition_ = p->transform()->InverseTransformPoint(world);
    else
        localPosition_ = world;
    Changed();
}

void Transform::SetRotation(const Quaternion& world)
{
    if (const GameObject* p = owner_->parent())
        localRotation_ = glm::inverse(p->transform()->Rotation()) * world;
    else
        localRotation_ = world;
    Changed();
}

Vector3 Transform::TransformPoint(const Vector3& local) const { return Vector3(World() * glm::vec4(local, 1)); }

Vector3 Transform::InverseTransformPoint(const Vector3& world) const
{
    return Vector3(WorldToLocal() * glm::vec4(world, 1));
}

void Transform::Rotate(const Vector3& eulerDegrees)
{
    localRotation_ = localRotation_ * EulerDegrees(eulerDegrees);
    Changed();
}

Transform* Transform::Parent() const { return owner_->parent() ? owner_->parent()->transform() : nullptr; }

void Transform::SetParent(Transform* parent, bool worldPositionStays)
{
    owner_->SetParent(parent ? parent->gameObject() : nullptr, worldPositionStays);
}

int Transform::ChildCount() const { return owner_->ChildCount(); }

Transform* Transform::GetChild(int index) const
{
    GameObject* c = owner_->GetChild(index);
    return c ? c->transform() : nullptr;
}

int Transform::GetSiblingIndex() const { return owner_->SiblingIndex(); }
void Transform::SetSiblingIndex(int index) { owner_->SetSiblingIndex(index); }
// SetSiblingIndex clamps this large number to the last place.
void Transform::SetAsLastSibling() { owner_->SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { owner_->SetSiblingIndex(0); }

// An empty path gives this transform itself, and so does running out of path after a trailing '/'.
// The first child with a matching name is followed without going back: for "a/b" with two children
// named a, only the first is searched for b.
Transform* Transform::Find(std::string_view path) const
{
    const GameObject* at = owner_;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& c : at->children_)
            if (c->name() == name) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at->transform());
}

// ---- GameObject -------------------------------------------------------------

GameObject::GameObject(std::string name)
    : name_(std::move(name))
    , transform_(this)
{
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, GameObject* parent)
{
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
    GameObject* raw = owned.get();
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(std::move(owned));
        // No hooks are needed, as the object has no components yet. Under an inactive parent it
        // starts inactive, and Attach then leaves Awake to RefreshActive.
        raw->activeInHierarchy_ = parent->activeInHierarchy_;
    } else {
        Scene::Current().roots_.push_back(std::move(owned));
        raw->activeInHierarchy_ = true;
    }
    return raw;
}

void GameObject::SetLayerRecursively(int layer)
{
    layer_ = layer;
    for (auto& c : children_) c->SetLayerRecursively(layer);
}

GameObject* GameObject::GetChild(int index) const
{
    if (index < 0 || index >= static_cast<int>(children_.size())) return nullptr;
    return children_[static_cast<size_t>(index)].get();
}

std::vector<std::unique_ptr<GameObject>>& GameObject::SiblingList()
{
    return parent_ ? parent_->children_ : Scene::Current().roots_;
}

int GameObject::SiblingIndex() const
{
    auto& list = const_cast<GameObject*>(this)->SiblingList();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void GameObject::SetSiblingIndex(int index)
{
    auto& list = SiblingList();
    const int from = SiblingIndex();
    if (from < 0) return;
    const int last = static_cast<int>(list.size()) - 1;
    // The object was found in the list, so last is at least 0 and the clamp range is valid.
    const int to = std::clamp(index, 0, last);
    if (to == from) return;
    std::unique_ptr<GameObject> self = std::move(list[static_cast<size_t>(from)]);
    list.erase(list.begin() + from);
    // The index counts places after the removal, so it is the final position: moving A to 2 in A,
    // B, C leaves B, C and then gives B, C, A.
    list.insert(list.begin() + to, std::move(self));
}

// Must run while parent_ still names the old parent, since SiblingList picks the list by it. If
// the object is not in that list, `owned` stays empty and SetParent gives up with nothing changed.
void GameObject::DetachFromParent(std::unique_ptr<GameObject>& owned)
{
    auto& list = SiblingList();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) {
            owned = std::move(list[i]);
            list.erase(list.begin() + static_cast<long>(i));
            return;
        }
}

bool GameObject::IsChildOf(const GameObject* ancestor) const
{
    for (const GameObject* p = parent_; p; p = p->parent_)
        if (p == ancestor) return true;
    return false;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays)
{
    // Going under itself or a descendant would close a loop in which objects own each other and
    // the walks up the parents never end.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
    const Vector3 worldPos = transform_.Position();
    const Quaternion worldRot = transform_.Rotation();
    const Vector3 worldScale = transform_.LossyScale();

    std::unique_ptr<GameObject> owned;
    DetachFromParent(owned);
    if (!owned) return;
    parent_ = parent;
    transform_.Changed();
    if (parent)
        parent->children_.push_back(std::move(owned));
    else
        Scene::Current().roots_.push_back(std::move(owned));

    if (worldPositionStays) {
        transform_.SetPosition(worldPos);
        transform_.SetRotation(worldRot);
        const Vector3 parentScale = parent ? parent->transform()->LossyScale() : Vector3(1);
        // Dividing by the parent's scale keeps the world size: 6 under a parent of 2 becomes 3. An
        // axis where the parent's scale is 0 cannot be divided and takes the world value as it is.
        transform_.SetLocalScale(Vector3(parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
            parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
            parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z));
    }
    // Comes last, so hooks that run here find the new parent and the final placement.
    RefreshActive(parent ? parent->activeInHierarchy_ : true);
}

std::string GameObject::Path() const { return parent_ ? parent_->Path() + "/" + name_ : name_; }

void GameObject::SetActive(bool active)
{
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::RefreshActive(bool parentActive)
{
    const bool now = activeSelf_ && parentActive && !destroying_;
    // The children's state follows from this one, so when it has not changed the whole subtree can
    // be skipped.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    Scene& scene = Scene::Current();
    // Index loops: hooks may add components or children while we walk.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroying_) continue;
        if (now) {
            if (!c->awoken_) {
                // Set before the call, so that Awake switching the object off and on again does
                // not run it twice.
                c->awoken_ = true;
                c->Awake();
                // The nested RefreshActive has already walked the components and children for the
                // new state; going on would apply the old one over it.
                if (!activeInHierarchy_) return;  // Awake deactivated us
            }
            if (c->enabled_ && !c->enabledState_) {
                c->enabledState_ = true;
                scene.Register(c);
                c->OnEnable();
                if (!activeInHierarchy_) return;
            }
        } else if (c->enabledState_) {
            c->enabledState_ = false;
            scene.Unregister(c);
            RoutineScheduler::Get().StopAll(c);
            c->OnDisable();
            if (activeInHierarchy_) return;  // OnDisable re-activated us
        }
    }
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActive(activeInHierarchy_);
}

void GameObject::Attach(std::unique_ptr<Component> component)
{
    Component* c = component.get();
    c->gameObject_ = this;
    components_.push_back(std::move(component));
    if (!activeInHierarchy_) return;
    c->awoken_ = true;
    c->Awake();
    // Awake may have deactivated the object, disabled or destroyed this component, or already had
    // it enabled through SetEnabled, so each is checked again before OnEnable.
    if (activeInHierarchy_ && c->enabled_ && !c->enabledState_ && !c->destroying_) {
        c->enabledState_ = true;
        Scene::Current().Register(c);
        c->OnEnable();
    }
}

}  // namespace engine
