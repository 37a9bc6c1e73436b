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

// When a pooled object counts as in use: its own active flag is set, or it is
// active in the scene (so an object under an inactive parent is free).
enum class PoolInUse { WhenActiveSelf, WhenActiveInHierarchy };
// What taking an object does to its own active flag.
enum class PoolTake { Activate, Deactivate };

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

    // A free object (in use by its own flag) with its own flag set as `take`
    // asks; null when none is free and the pool may not grow.
    engine::GameObject* GetPooledObject(PoolTake take);
    // The same, with the in-use rule given, moved to `position` (world).
    engine::GameObject* GetPooledObject(PoolInUse inUse, PoolTake take, const engine::Vector3& position);
    // The position of the first free object (growing by one when there is none
    // and willGrow), or -1.
    int GetPooledObjectIndex(PoolInUse inUse);

    // The forms with flags the pool's older callers use: checkTypeActiveSelf
    // picks PoolInUse::WhenActiveSelf, activateObject picks PoolTake::Activate,
    // and the position is applied only when setPosition.
    engine::GameObject* GetPooledObject(bool activateObject);
    engine::GameObject* GetPooledObject(
        bool checkTypeActiveSelf, bool activateObject, bool setPosition, const engine::Vector3& position);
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
    PoolSimpleComponent(
        std::string poolName, engine::GameObject* original, int size, bool grows, engine::Transform* container)
        : PoolSimple(DeferFill{}, std::move(poolName), original, size, grows, container)
    {
        InitializePool();
    }

    void InitPooledObject(engine::GameObject* obj) override
    {
        pooledComponents.emplace_back(obj ? obj->GetComponent<T>() : nullptr);
    }

    // The component of the first free object, which is not activated; null when none is free.
    T* GetPooledComponent(PoolInUse inUse)
    {
        const int index = GetPooledObjectIndex(inUse);
        if (index < 0 || index >= static_cast<int>(pooledComponents.size())) return nullptr;
        return pooledComponents[static_cast<size_t>(index)].Get();
    }
    T* GetPooledComponent(bool checkTypeActiveSelf)
    {
        return GetPooledComponent(checkTypeActiveSelf ? PoolInUse::WhenActiveSelf : PoolInUse::WhenActiveInHierarchy);
    }
};

}  // namespace Zorbel
