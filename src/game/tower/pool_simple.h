#pragma once
// A pool of scene objects copied from one template. An object is free while it
// is inactive; taking one activates it (or not, as asked) and, when none is
// free and the pool may grow, makes one more copy. Nothing is ever removed from
// the pool and the pool never destroys its objects: a copy destroyed by someone
// else (the tower clears its container at every level start) simply reads as
// gone and is skipped from then on.
//
// PoolSimpleComponent<T> also keeps, for every copy, its component of type T,
// looked up once when the copy is made.
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace Zorbel {

class PoolSimple {
public:
    std::string name;
    engine::Handle<engine::GameObject> objectToPool;
    int poolSize = 10;
    bool willGrow = true;
    // Parent given to the copies; empty leaves them at the scene root.
    engine::Handle<engine::GameObject> objectsContainer;
    // Every copy the pool made, in creation order.
    std::vector<engine::Handle<engine::GameObject>> pooledObjects;

    // The defaults; the pool is not filled.
    PoolSimple() = default;
    // Sets the five fields, then fills the pool with poolSize copies.
    PoolSimple(std::string name, engine::GameObject* objectToPool, int poolSize, bool willGrow,
        engine::Transform* objectsContainer);
    virtual ~PoolSimple() = default;
    PoolSimple(const PoolSimple&) = delete;
    PoolSimple& operator=(const PoolSimple&) = delete;

    void InitializePool();
    // Called once for every copy, right after it joined pooledObjects.
    virtual void InitPooledObject(engine::GameObject* obj);

    engine::GameObject* GetPooledObject(bool activateObject);
    // A free object with its own flag set to activateObject (false deactivates
    // it), moved to `position` (world) when setPosition; null when none is
    // free and the pool may not grow.
    engine::GameObject* GetPooledObject(
        bool checkTypeActiveSelf, bool activateObject, bool setPosition, const engine::Vector3& position);
    // The position of the first free object (growing by one when there is none
    // and willGrow), or -1. checkTypeActiveSelf: an object counts as in use
    // when its own flag is set; otherwise when it is active in the scene, so an
    // object under an inactive parent is free.
    int GetPooledObjectIndex(bool checkTypeActiveSelf);
    // One more copy, under objectsContainer (or at the scene root), inactive.
    engine::GameObject* AddObjectToPool();
    // Deactivates every pooled object; parents stay.
    void ReturnToPoolEverything();

protected:
    struct DeferFill {};
    // Sets the fields without filling: a derived pool fills itself once its
    // own hook can run (a base constructor cannot call a derived override).
    PoolSimple(DeferFill, std::string name, engine::GameObject* objectToPool, int poolSize, bool willGrow,
        engine::Transform* objectsContainer);

private:
    engine::GameObject* MakeCopy(engine::GameObject* parent);
};

template <class T>
class PoolSimpleComponent : public PoolSimple {
public:
    // For every pooled object, at the same position, its component of type T (empty when it has none).
    std::vector<engine::Handle<T>> pooledComponents;

    PoolSimpleComponent() = default;
    PoolSimpleComponent(std::string name, engine::GameObject* objectToPool, int poolSize, bool willGrow,
        engine::Transform* objectsContainer)
        : PoolSimple(DeferFill{}, std::move(name), objectToPool, poolSize, willGrow, objectsContainer)
    {
        InitializePool();
    }

    void InitPooledObject(engine::GameObject* obj) override
    {
        pooledComponents.emplace_back(obj ? obj->GetComponent<T>() : nullptr);
    }

    // The component of the first free object, which is not activated; null when none is free.
    T* GetPooledComponent(bool checkTypeActiveSelf)
    {
        const int index = GetPooledObjectIndex(checkTypeActiveSelf);
        if (index < 0 || index >= static_cast<int>(pooledComponents.size())) return nullptr;
        return pooledComponents[static_cast<size_t>(index)].Get();
    }
};

}  // namespace Zorbel
