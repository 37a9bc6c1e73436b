// The static stand-ins: the library's copies of static colliders, which bodies
// bounce off. They are moved only where a body can reach.
#include <btBulletCollisionCommon.h>

#include "engine/physics/internal/collider_registry.h"
#include "engine/physics/internal/finite.h"
#include "engine/physics/internal/registry_parts.h"

namespace engine::physics_detail {

void ColliderRegistry::AddStandIn(const Watch& w, Member& m)
{
    ColliderProxy& proxy = ProxyAccess::Proxy(*m.collider);
    if (!world_) return;
    if (proxy.objectInWorld) {
        // Back from the parking (a pooled platform reused): it keeps matching
        // nothing, and is moved and made to collide again only once a body
        // comes near it (SyncStatic), so that switching a tower's worth of
        // segments on costs no update of the library's tree.
        proxy.object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT
            | (m.collider->isTrigger() ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
        proxy.awaitingPlacement = true;
        m.bulletStale = true;
        m.standInBox = Aabb();
        return;
    }
    Pose pose = WorldPoseOf(w.object);
    if (!IsFinite(pose.position) || !IsFinite(pose.scale)) pose = {};  // broken placement: park it at the origin
    ApplyScale(m.collider->shape(), proxy, pose.scale);
    proxy.object.setWorldTransform(ShapeTransform(*m.collider, pose));
    proxy.object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT
        | (m.collider->isTrigger() ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    world_->addCollisionObject(
        &proxy.object, btBroadphaseProxy::StaticFilter, btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    // Sleeping statics are left out of the per-step box update.
    proxy.object.setActivationState(ISLAND_SLEEPING);
    proxy.objectInWorld = true;
    m.standInBox = Padded(ShapeBox(m.shape, pose));
}

void ColliderRegistry::ParkStandIn(Collider* c)
{
    // Still in the library's tree, but matching nothing: no pairs, no contacts.
    btCollisionObject& object = c->proxy_->object;
    btBroadphaseProxy* handle = object.getBroadphaseHandle();
    handle->m_collisionFilterGroup = 0;
    handle->m_collisionFilterMask = 0;
    c->proxy_->awaitingPlacement = false;
    world_->getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(handle, world_->getDispatcher());
    c->parkedIndex_ = static_cast<int>(parked_.size());
    parked_.push_back(c);
}

void ColliderRegistry::RemoveStandIn(Member& m)
{
    ColliderProxy* proxy = m.collider->proxy_.get();
    if (!proxy || !proxy->objectInWorld) return;
    if (world_) world_->removeCollisionObject(&proxy->object);
    proxy->objectInWorld = false;
    proxy->awaitingPlacement = false;
    m.standInBox = Aabb();
}

void ColliderRegistry::PlaceStandIn(Group& g, size_t i)
{
    EnsureWorld(g, i);
    Member& m = g.members[i];
    ColliderProxy& proxy = ProxyAccess::Proxy(*m.collider);
    // A placement that is not a number would poison the library's tree; the stand-in then waits.
    if (proxy.objectInWorld && IsFinite(m.world.position) && IsFinite(m.world.scale)) {
        ApplyScale(m.collider->shape(), proxy, m.world.scale);
        proxy.object.setWorldTransform(ShapeTransform(*m.collider, m.world));
        world_->updateSingleAabb(&proxy.object);
        m.standInBox = Padded(m.worldBox);
        if (proxy.awaitingPlacement) {
            // Back from the parking and now where it belongs: collide again.
            btBroadphaseProxy* handle = proxy.object.getBroadphaseHandle();
            handle->m_collisionFilterGroup = btBroadphaseProxy::StaticFilter;
            handle->m_collisionFilterMask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;
            proxy.awaitingPlacement = false;
        }
    }
    m.bulletStale = false;
    m.bulletVersion = g.frameVersion;
}

void ColliderRegistry::SyncStatic(const std::vector<Aabb>& reaches, const Aabb& all)
{
    if (all.IsEmpty() || !world_) return;
    for (Group& g : groups_) {
        if (g.members.empty()) continue;
        const Aabb& now = WorldBox(g);
        if (!now.Overlaps(all) && !g.bulletBox.Overlaps(all)) continue;
        // Bodies strewn down the tower span it all; only groups one of them reaches count.
        bool reached = false;
        for (const Aabb& reach : reaches) reached = reached || now.Overlaps(reach) || g.bulletBox.Overlaps(reach);
        if (!reached) continue;
        bool stale = false;
        for (const Member& m : g.members) stale = stale || (NeedsPlacing(g, m) && !m.collider->attachedRigidbody());
        if (!stale) continue;
        g.bulletBox = Aabb();
        for (size_t i = 0; i < g.members.size(); ++i) {
            if (g.members[i].collider->attachedRigidbody()) continue;
            if (NeedsPlacing(g, g.members[i])) PlaceStandIn(g, i);
            g.bulletBox.Merge(g.members[i].standInBox);
        }
    }
}

}  // namespace engine::physics_detail
