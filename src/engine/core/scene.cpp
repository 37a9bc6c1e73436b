#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/routine_scheduler.h"

namespace engine {
namespace {

// Only collects the tree, parents before children; FlushDestroys sets the flags from the finished
// list.
void MarkDestroying(GameObject* go, std::vector<GameObject*>& out)
{
    out.push_back(go);
    for (int i = 0; i < go->ChildCount(); ++i) MarkDestroying(go->GetChild(i), out);
}

}  // namespace

Scene& Scene::Current()
{
    static Scene scene;
    return scene;
}

void Scene::Register(Component* c)
{
    ++enabledCount_;
    if (!c->StepsEachFrame()) return;  // never stepped: kept out of the list the passes walk
    c->updateSlot_ = static_cast<int>(enabled_.size());
    enabled_.push_back(c);
}

void Scene::Unregister(Component* c)
{
    --enabledCount_;
    // A negative slot means the component is not in the stepped list. The count above still drops,
    // because Register raised it for those too.
    if (c->updateSlot_ < 0) return;
    enabled_[static_cast<size_t>(c->updateSlot_)] = nullptr;
    c->updateSlot_ = -1;
    needsCompact_ = true;
}

// Closes the holes and keeps the enable order: [A, null, B] becomes [A, B] and B's slot goes from
// 2 to 1. Entries move, so this must not run while a pass is walking the list.
void Scene::Compact()
{
    size_t out = 0;
    for (size_t i = 0; i < enabled_.size(); ++i) {
        if (Component* c = enabled_[i]) {
            c->updateSlot_ = static_cast<int>(out);
            enabled_[out++] = c;
        }
    }
    enabled_.resize(out);
    needsCompact_ = false;
}

template <class Step>
void Scene::RunPass(Step step)
{
    ++iterating_;
    // The length is taken once, so components enabled by a hook land past n and wait for the next
    // pass. Entries are read by index because such an append can reallocate the list.
    const size_t n = enabled_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = enabled_[i];
        if (!c) continue;
        if (!c->started_) {
            c->started_ = true;
            c->Start();
            // Start may have disabled the component, which nulls this entry; if it was enabled
            // again it now has a later slot and is stepped from there.
            if (enabled_[i] != c) continue;
        }
        step(c);
    }
    --iterating_;
    // Passes can nest, so only the outermost one compacts.
    if (iterating_ == 0 && needsCompact_) Compact();
}

void Scene::RunFixedUpdate()
{
    RunPass([](Component* c) { c->FixedUpdate(); });
}

void Scene::RunUpdate()
{
    RunPass([](Component* c) { c->Update(); });
}

void Scene::RunLateUpdate()
{
    RunPass([](Component* c) { c->LateUpdate(); });
}

void Scene::SendApplicationFocus(bool focus)
{
    RunPass([focus](Component* c) { c->OnApplicationFocus(focus); });
}

void Scene::SendApplicationPause(bool paused)
{
    RunPass([paused](Component* c) { c->OnApplicationPause(paused); });
}

GameObject* Scene::Find(std::string_view path) const
{
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (const auto& root : roots_) {
        if (root->name() != first) continue;
        if (slash == std::string_view::npos) return root.get();
        // A root of the right name without the rest of the path does not end the search; a later
        // root of the same name is still tried.
        if (Transform* t = root->transform()->Find(path.substr(slash + 1))) return t->gameObject();
    }
    return nullptr;
}

int Scene::ObjectCount() const
{
    int n = 0;
    std::vector<const GameObject*> stack;
    for (const auto& r : roots_) stack.push_back(r.get());
    while (!stack.empty()) {
        const GameObject* go = stack.back();
        stack.pop_back();
        ++n;
        for (int i = 0; i < go->ChildCount(); ++i) stack.push_back(go->GetChild(i));
    }
    return n;
}

void Destroy(GameObject* object)
{
    if (!object || object->IsDestroying()) return;
    Scene::Current().destroyObjects_.emplace_back(object);
}

void Destroy(Component* component)
{
    if (!component || component->IsDestroying()) return;
    Scene::Current().destroyComponents_.emplace_back(component);
}

void Scene::FlushDestroys()
{
    // Destroys requested by OnDestroy hooks happen in this same flush.
    while (!destroyComponents_.empty() || !destroyObjects_.empty()) {
        // The size is read again on each turn because hooks may queue more components while this
        // loop runs.
        for (size_t i = 0; i < destroyComponents_.size(); ++i) {
            Component* c = destroyComponents_[i].Get();
            if (!c || c->destroying_) continue;
            const bool awoken = c->awoken_;
            c->destroying_ = true;
            if (c->enabledState_) {
                c->enabledState_ = false;
                Unregister(c);
                c->OnDisable();
            }
            RoutineScheduler::Get().StopAll(c);
            GameObject* go = c->gameObject_;
            std::unique_ptr<Component> owned;
            for (size_t k = 0; k < go->components_.size(); ++k)
                if (go->components_[k].get() == c) {
                    // Ownership moves out of the object before OnDestroy, so the component is no
                    // longer listed there during its own hook, yet stays alive until the end of
                    // this turn.
                    owned = std::move(go->components_[k]);
                    go->components_.erase(go->components_.begin() + static_cast<long>(k));
                    break;
                }
            if (awoken) c->OnDestroy();
        }
        destroyComponents_.clear();

        // Hooks that destroy objects append to destroyObjects_, so the batch being walked is held
        // apart; the outer loop picks up the new requests.
        flushing_.swap(destroyObjects_);
        destroyObjects_.clear();
        for (size_t i = 0; i < flushing_.size(); ++i) {
            GameObject* go = flushing_[i].Get();
            if (!go || go->destroying_) continue;
            std::unique_ptr<GameObject> owned;
            go->DetachFromParent(owned);
            go->parent_ = nullptr;
            std::vector<GameObject*> tree;
            MarkDestroying(go, tree);
            // The whole tree is flagged before the first hook runs, so no hook sees it half
            // marked.
            for (GameObject* o : tree) o->destroying_ = true;
            go->RefreshActive(false);  // OnDisable through the tree
            for (GameObject* o : tree)
                for (auto& c : o->components_) {
                    c->destroying_ = true;
                    RoutineScheduler::Get().StopAll(c.get());
                    if (c->enabledState_) {
                        c->enabledState_ = false;
                        Unregister(c.get());
                        c->OnDisable();
                    }
                }
            // OnDestroy waits until every component of the tree has been disabled, and nothing in
            // the tree is freed until these hooks are done. Components that never awoke get no
            // OnDestroy.
            for (GameObject* o : tree)
                for (auto& c : o->components_)
                    if (c->awoken_) c->OnDestroy();
            owned.reset();
        }
        flushing_.clear();
    }
    if (iterating_ == 0 && needsCompact_) Compact();
}

void Scene::Clear()
{
    FlushDestroys();
    // OnDestroy hooks may create new roots, hence the repeat until none are left. Destroy only
    // queues, so walking roots_ here is undisturbed; the newest root goes first.
    while (!roots_.empty()) {
        for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) Destroy(it->get());
        FlushDestroys();
    }
    enabled_.clear();
    enabledCount_ = 0;
    needsCompact_ = false;
}

// ---- cloning ----------------------------------------------------------------

std::unique_ptr<GameObject> CloneTree(const GameObject& original, CloneMap& map)
{
    std::unique_ptr<GameObject> copy(new GameObject(original.name_));
    map.Add(&original, copy.get());
    copy->tag_ = original.tag_;
    copy->layer_ = original.layer_;
    copy->activeSelf_ = original.activeSelf_;
    copy->activeInHierarchy_ = false;
    copy->transform_.SetLocalPosition(original.transform_.LocalPosition());
    copy->transform_.SetLocalRotation(original.transform_.LocalRotation());
    copy->transform_.SetLocalScale(original.transform_.LocalScale());
    // Sized once: a pooled platform is copied fifty times at every level start.
    copy->components_.reserve(original.components_.size());
    copy->children_.reserve(original.children_.size());
    for (const auto& c : original.components_) {
        std::unique_ptr<Component> cc = c->CloneComponent();
        if (!cc) continue;
        cc->gameObject_ = copy.get();
        map.Add(c.get(), cc.get());
        copy->components_.push_back(std::move(cc));
    }
    for (const auto& child : original.children_) {
        std::unique_ptr<GameObject> cchild = CloneTree(*child, map);
        cchild->parent_ = copy.get();
        copy->children_.push_back(std::move(cchild));
    }
    return copy;
}

namespace {
// Runs after the whole tree is cloned, since a component may refer to an object that is cloned
// later than itself.
void RemapTree(GameObject* go, const CloneMap& map)
{
    for (const auto& c : go->Components()) c->RemapReferences(map);
    for (int i = 0; i < go->ChildCount(); ++i) RemapTree(go->GetChild(i), map);
}
}  // namespace

GameObject* Instantiate(const GameObject& original, GameObject* parent)
{
    CloneMap map;
    std::unique_ptr<GameObject> copy = CloneTree(original, map);
    RemapTree(copy.get(), map);
    GameObject* raw = copy.get();
    raw->parent_ = parent;
    if (parent)
        parent->children_.push_back(std::move(copy));
    else
        Scene::Current().roots_.push_back(std::move(copy));
    // Activation comes last, so hooks find the copy linked in with its references remapped. A root
    // counts as having an active parent.
    raw->RefreshActive(parent ? parent->activeInHierarchy() : true);
    return raw;
}

}  // namespace engine
