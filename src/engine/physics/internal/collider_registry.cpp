// The registry's membership: colliders joining and leaving groups.
#include "engine/physics/internal/collider_registry.h"

#include <btBulletCollisionCommon.h>

#include "engine/physics/internal/registry_parts.h"

namespace engine::physics_detail {

int ColliderRegistry::GroupFor(GameObject* parent)
{
    // A platform's segments are switched on one after another: the group the
    // last one joined is the likely one (a parent has one group in use at most).
    if (lastGroup_ >= 0 && static_cast<size_t>(lastGroup_) < groups_.size()) {
        const Group& last = groups_[static_cast<size_t>(lastGroup_)];
        if (last.inUse && last.parent == parent) return lastGroup_;
    }
    lastGroup_ = FindOrMakeGroup(parent);
    return lastGroup_;
}

int ColliderRegistry::FindOrMakeGroup(GameObject* parent)
{
    // A short linear search: colliders join groups only when they are switched on.
    int free = -1;
    for (size_t i = 0; i < groups_.size(); ++i) {
        if (groups_[i].inUse && groups_[i].parent == parent) return static_cast<int>(i);
        if (!groups_[i].inUse && free < 0) free = static_cast<int>(i);
    }
    if (free < 0) {
        free = static_cast<int>(groups_.size());
        groups_.emplace_back();
        // The query index's lists hold each group at most once: sized here,
        // where the groups grow, they never grow during play.
        const size_t room = groups_.capacity();
        index_.reserve(room);
        tiers_.reserve(room);
        listed_.reserve(room);
        candidates_.reserve(room);
        probes_.reserve(room);
    }
    // A fresh group that keeps the room of the arrays it had before.
    Group& g = groups_[static_cast<size_t>(free)];
    std::vector<Watch> watches = std::move(g.watches);
    std::vector<Member> members = std::move(g.members);
    const uint32_t version = g.frameVersion + 1;
    const bool listed = g.listed;  // it may still be in the list, which holds each group once
    g = Group();
    g.watches = std::move(watches);
    g.members = std::move(members);
    g.watches.clear();
    g.members.clear();
    g.frameVersion = version;
    g.parent = parent;
    g.inUse = true;
    g.listed = listed;
    if (parent) {
        parent->transform()->Watch();
        g.watchedParent = Handle<GameObject>(parent);
    }
    return free;
}

void ColliderRegistry::Insert(const Watch& watch, Member member)
{
    const int gi = GroupFor(watch.object->parent());
    Group& g = groups_[static_cast<size_t>(gi)];
    member.collider->groupIndex_ = gi;
    member.collider->memberIndex_ = static_cast<int>(g.members.size());
    member.worldDirty = true;
    member.bulletVersion = g.frameVersion;
    if (!member.standInBox.IsEmpty()) g.bulletBox.Merge(member.standInBox);
    g.watches.push_back(watch);
    g.members.push_back(member);
    g.boundDirty = true;
    Unindex(gi);
}

void ColliderRegistry::TakeOut(int gi, int mi)
{
    Group& g = groups_[static_cast<size_t>(gi)];
    const size_t last = g.members.size() - 1;
    const auto i = static_cast<size_t>(mi);
    if (i != last) {
        g.watches[i] = g.watches[last];
        g.members[i] = g.members[last];
        g.members[i].collider->memberIndex_ = mi;
    }
    g.watches.pop_back();
    g.members.pop_back();
    g.boundDirty = true;
    Unindex(gi);
    if (g.members.empty()) {
        g.inUse = false;
        StopWatchingParent(g);
    }
}

void ColliderRegistry::StopWatchingParent(Group& g)
{
    // A parent already gone took its watch with it.
    if (GameObject* parent = g.watchedParent.Get()) parent->transform()->Unwatch();
    g.watchedParent.Reset();
}

void ColliderRegistry::Add(Collider* c)
{
    if (c->IsInWorld()) return;
    Unpark(c, true);
    Watch w;
    w.object = c->gameObject();
    Member m;
    m.collider = c;
    m.shape = LocalShapeOf(*c);
    ReadLocal(w, m);
    m.bulletStale = false;  // the stand-in starts at the true pose
    if (!c->attachedRigidbody()) AddStandIn(w, m);
    Insert(w, m);
    w.object->transform()->Watch();
    ++count_;
}

void ColliderRegistry::Remove(Collider* c, bool park)
{
    if (!c->IsInWorld()) return;
    Member& m = groups_[static_cast<size_t>(c->groupIndex_)].members[static_cast<size_t>(c->memberIndex_)];
    if (park && c->proxy_ && c->proxy_->objectInWorld)
        ParkStandIn(c);
    else
        RemoveStandIn(m);
    c->gameObject()->transform()->Unwatch();
    TakeOut(c->groupIndex_, c->memberIndex_);
    c->groupIndex_ = c->memberIndex_ = -1;
    --count_;
}

void ColliderRegistry::Unpark(Collider* c, bool keepInLibrary)
{
    if (c->parkedIndex_ < 0) return;
    const auto i = static_cast<size_t>(c->parkedIndex_);
    // The last parked collider takes the free place. It may be c itself, so parkedIndex_ is
    // cleared only after the swap.
    parked_[i] = parked_.back();
    parked_[i]->parkedIndex_ = c->parkedIndex_;
    parked_.pop_back();
    c->parkedIndex_ = -1;
    if (keepInLibrary) return;  // AddStandIn takes it over where it stands
    if (world_) world_->removeCollisionObject(&c->proxy_->object);
    c->proxy_->objectInWorld = false;
    c->proxy_->awaitingPlacement = false;
}

void ColliderRegistry::ShapeChanged(Collider* c)
{
    ColliderProxy& proxy = ProxyAccess::Proxy(*c);
    Unpark(c, false);  // the library must not hold the old shape
    if (!c->IsInWorld()) {
        RebuildShape(*c, proxy);
        return;
    }
    Group& g = groups_[static_cast<size_t>(c->groupIndex_)];
    const auto i = static_cast<size_t>(c->memberIndex_);
    Member& m = g.members[i];
    const bool standIn = proxy.objectInWorld;
    RemoveStandIn(m);
    RebuildShape(*c, proxy);
    m.shape = LocalShapeOf(*c);
    ReadLocal(g.watches[i], m);
    g.boundDirty = true;
    Unindex(c->groupIndex_);
    if (standIn) {
        AddStandIn(g.watches[i], m);
        m.bulletStale = false;
        m.bulletVersion = g.frameVersion;
        g.bulletBox.Merge(m.standInBox);
    }
}

void ColliderRegistry::SetAttached(Collider* c, bool attached)
{
    if (!c->IsInWorld()) return;
    Group& g = groups_[static_cast<size_t>(c->groupIndex_)];
    const auto i = static_cast<size_t>(c->memberIndex_);
    Member& m = g.members[i];
    if (attached) {
        RemoveStandIn(m);
    } else if (!ProxyAccess::Proxy(*c).objectInWorld) {
        // Given back at the collider's present place, so it is marked as up to date with the
        // group's frame. One already in the library is left as it is.
        AddStandIn(g.watches[i], m);
        m.bulletStale = false;
        m.bulletVersion = g.frameVersion;
        g.bulletBox.Merge(m.standInBox);
    }
}

// With this flag Bullet still finds contacts but does not push bodies apart. Without a proxy there
// is no object to flag.
void ColliderRegistry::TriggerChanged(Collider* c)
{
    if (!c->proxy_) return;
    btCollisionObject& object = c->proxy_->object;
    int flags = object.getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (c->isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object.setCollisionFlags(flags);
}

void ColliderRegistry::Clear()
{
    for (Group& g : groups_) {
        for (size_t i = 0; i < g.members.size(); ++i) {
            Member& m = g.members[i];
            RemoveStandIn(m);
            g.watches[i].object->transform()->Unwatch();
            m.collider->groupIndex_ = m.collider->memberIndex_ = -1;
        }
        StopWatchingParent(g);
    }
    while (!parked_.empty()) Unpark(parked_.back(), false);
    for (Moved& moved : moved_) moved.watch.object->transform()->Unwatch();
    groups_.clear();
    lastGroup_ = -1;
    moved_.clear();
    index_.clear();
    tiers_.clear();
    listed_.clear();
    indexBuilt_ = false;
    count_ = 0;
}

}  // namespace engine::physics_detail
