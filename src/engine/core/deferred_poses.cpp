#include "engine/core/deferred_poses.h"

#include <algorithm>

#include "engine/core/static_resets.h"

namespace engine {
namespace {

struct Waiter {
    Handle<Component> self;
    PoseOwner* owner = nullptr;  // the object `self` names: used only while `self` is alive
};

std::vector<Waiter>& List()
{
    static std::vector<Waiter> list;
    return list;
}

int& Owners()
{
    static int owners = 0;
    return owners;
}

void MakeRoomForOneMore()
{
    std::vector<Waiter>& list = List();
    const size_t owners = static_cast<size_t>(++Owners());
    if (list.capacity() < owners) list.reserve(std::max(owners, 2 * list.capacity()));
}

const StaticReset kReset("DeferredPoses", [] { List().clear(); });

}  // namespace

PoseOwner::PoseOwner() { MakeRoomForOneMore(); }
PoseOwner::PoseOwner(const PoseOwner&) { MakeRoomForOneMore(); }
PoseOwner::~PoseOwner() { --Owners(); }

void DeferredPoses::Join(Component* self, PoseOwner* owner)
{
    if (!self || !owner || owner->deferredSlot_ >= 0) return;
    owner->deferredSlot_ = static_cast<int>(List().size());
    List().push_back({Handle<Component>(self), owner});
}

void DeferredPoses::Leave(PoseOwner* owner)
{
    std::vector<Waiter>& list = List();
    const int slot = owner ? owner->deferredSlot_ : -1;
    if (slot < 0) return;
    owner->deferredSlot_ = -1;
    if (slot >= static_cast<int>(list.size()) || list[static_cast<size_t>(slot)].owner != owner) return;
    if (static_cast<size_t>(slot) + 1 != list.size()) {
        list[static_cast<size_t>(slot)] = list.back();
        if (list[static_cast<size_t>(slot)].self) list[static_cast<size_t>(slot)].owner->deferredSlot_ = slot;
    }
    list.pop_back();
}

void DeferredPoses::SettleAll()
{
    std::vector<Waiter>& list = List();
    // Settling takes the owner off the list (the last entry swapped into its
    // place), so the walk takes the last entry each time until none is left.
    while (!list.empty()) {
        const Waiter waiter = list.back();
        const bool alive = static_cast<bool>(waiter.self);
        if (alive) waiter.owner->SettlePoses();
        if (!list.empty() && list.back().owner == waiter.owner) {
            if (alive) waiter.owner->deferredSlot_ = -1;
            list.pop_back();
        }
    }
}

int DeferredPoses::Waiting() { return static_cast<int>(List().size()); }

}  // namespace engine
