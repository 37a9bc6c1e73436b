/*
 * Requests for an object go through GetPooledObjectIndex, which scans pooledObjects from the front
 * and, when nothing is free, grows the pool through AddObjectToPool. The first fill and later
 * growth both run MakeCopy, which appends the copy, and then the InitPooledObject hook, so a
 * derived pool can keep a list of its own index for index with pooledObjects. No separate record
 * says which objects are taken: only their active state tells, so whoever takes one gives it back
 * by deactivating it.
 */
#include "game/tower/pool_simple.h"

#include "engine/core/component.h"
#include "engine/core/scene.h"

namespace Zorbel {

PoolSimple::PoolSimple(std::string name_, engine::GameObject* objectToPool_, int poolSize_, bool willGrow_,
    engine::Transform* objectsContainer_)
    : PoolSimple(DeferFill{}, std::move(name_), objectToPool_, poolSize_, willGrow_, objectsContainer_)
{
    InitializePool();
}

PoolSimple::PoolSimple(DeferFill, std::string name_, engine::GameObject* objectToPool_, int poolSize_, bool willGrow_,
    engine::Transform* objectsContainer_)
    : name(std::move(name_))
    , objectToPool(objectToPool_)
    , poolSize(poolSize_)
    , willGrow(willGrow_)
    , objectsContainer(objectsContainer_ ? objectsContainer_->gameObject() : nullptr)
{
}

void PoolSimple::InitializePool()
{
    pooledObjects = {};
    if (!objectToPool) return;
    // A negative size cast to size_t would become a huge reserve request; it is clamped to 0, and
    // the loop below then makes no copies.
    pooledObjects.reserve(static_cast<size_t>(poolSize > 0 ? poolSize : 0));
    for (int i = 0; i < poolSize; ++i) {
        // Copied at the scene root first, then moved under the container keeping its placement.
        engine::GameObject* copy = MakeCopy(nullptr);
        if (engine::GameObject* container = objectsContainer.Get()) copy->SetParent(container, true);
        InitPooledObject(copy);
    }
}

void PoolSimple::InitPooledObject(engine::GameObject*) {}

namespace {

PoolInUse InUseRule(bool checkTypeActiveSelf)
{
    return checkTypeActiveSelf ? PoolInUse::WhenActiveSelf : PoolInUse::WhenActiveInHierarchy;
}

PoolTake TakeRule(bool activateObject) { return activateObject ? PoolTake::Activate : PoolTake::Deactivate; }

}  // namespace

engine::GameObject* PoolSimple::GetPooledObject(PoolTake take)
{
    const int index = GetPooledObjectIndex(PoolInUse::WhenActiveSelf);
    if (index < 0) return nullptr;
    engine::GameObject* obj = pooledObjects[static_cast<size_t>(index)].Get();
    // With Deactivate the object stays free, so the next request can hand out the same one unless
    // the caller activates it first.
    obj->SetActive(take == PoolTake::Activate);
    return obj;
}

engine::GameObject* PoolSimple::GetPooledObject(PoolInUse inUse, PoolTake take, const engine::Vector3& position)
{
    const int index = GetPooledObjectIndex(inUse);
    if (index < 0) return nullptr;
    engine::GameObject* obj = pooledObjects[static_cast<size_t>(index)].Get();
    obj->SetActive(take == PoolTake::Activate);
    obj->transform()->SetPosition(position);
    return obj;
}

engine::GameObject* PoolSimple::GetPooledObject(bool activateObject)
{
    return GetPooledObject(TakeRule(activateObject));
}

engine::GameObject* PoolSimple::GetPooledObject(
    bool checkTypeActiveSelf, bool activateObject, bool setPosition, const engine::Vector3& position)
{
    if (setPosition) return GetPooledObject(InUseRule(checkTypeActiveSelf), TakeRule(activateObject), position);
    const int index = GetPooledObjectIndex(InUseRule(checkTypeActiveSelf));
    if (index < 0) return nullptr;
    engine::GameObject* obj = pooledObjects[static_cast<size_t>(index)].Get();
    obj->SetActive(activateObject);
    return obj;
}

int PoolSimple::GetPooledObjectIndex(bool checkTypeActiveSelf)
{
    return GetPooledObjectIndex(InUseRule(checkTypeActiveSelf));
}

int PoolSimple::GetPooledObjectIndex(PoolInUse inUse)
{
    for (size_t i = 0; i < pooledObjects.size(); ++i) {
        const engine::GameObject* obj = pooledObjects[i].Get();
        if (!obj || obj->IsDestroying()) continue;  // destroyed by its owner: never handed out again
        const bool inUseNow = inUse == PoolInUse::WhenActiveSelf ? obj->activeSelf() : obj->activeInHierarchy();
        if (!inUseNow) return static_cast<int>(i);
    }
    // Growth is tried only when willGrow is set, and it yields null without a template; both cases
    // end as -1.
    if (!willGrow || !AddObjectToPool()) return -1;
    // The new copy sits at the back: with ten objects, all in use, the result is index 10.
    return static_cast<int>(pooledObjects.size()) - 1;
}

engine::GameObject* PoolSimple::AddObjectToPool()
{
    if (!objectToPool) return nullptr;
    engine::GameObject* copy = MakeCopy(objectsContainer.Get());
    InitPooledObject(copy);
    return copy;
}

void PoolSimple::ReturnToPoolEverything()
{
    // Clearing the own flag frees an object under both in-use rules; emptied handles are passed
    // over.
    for (const auto& obj : pooledObjects)
        if (engine::GameObject* o = obj.Get()) o->SetActive(false);
}

engine::GameObject* PoolSimple::MakeCopy(engine::GameObject* parent)
{
    // Dereferences the template, so callers test objectToPool first, as InitializePool and
    // AddObjectToPool do.
    engine::GameObject* copy = engine::Instantiate(*objectToPool, parent);
    copy->SetActive(false);
    pooledObjects.emplace_back(copy);
    return copy;
}

}  // namespace Zorbel
