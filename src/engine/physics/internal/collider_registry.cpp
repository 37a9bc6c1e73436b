#include "engine/physics/internal/collider_registry.h"

#include <btBulletCollisionCommon.h>

#include "engine/physics/internal/bullet_math.h"

namespace engine::physics_detail {
namespace {

// The library pads boxes by its margins and contact threshold; ours follow suit.
constexpr float kStandInPadding = 0.1f;

bool IsUniform(const Vector3& s)
{
    const Vector3 a = glm::abs(s);
    const float largest = MaxAbs(s);
    return largest - glm::min(a.x, glm::min(a.y, a.z)) <= largest * 1e-5f;
}

Pose LocalPose(const Member& m) { return {m.localPosition, m.localRotation, m.localScale}; }

void ReadLocal(Member& m)
{
    const Transform* t = m.object->transform();
    m.localPosition = t->LocalPosition();
    m.localRotation = t->LocalRotation();
    m.localScale = t->LocalScale();
    m.parentBox = ShapeBox(m.shape, LocalPose(m));
}

Aabb Padded(Aabb box)
{
    box.min -= Vector3(kStandInPadding);
    box.max += Vector3(kStandInPadding);
    return box;
}

}  // namespace

int ColliderRegistry::GroupFor(GameObject* parent)
{
    if (auto it = groupOfParent_.find(parent); it != groupOfParent_.end()) return it->second;
    int index;
    if (!freeGroups_.empty()) {
        index = freeGroups_.back();
        freeGroups_.pop_back();
    } else {
        index = static_cast<int>(groups_.size());
        groups_.emplace_back();
    }
    Group& g = groups_[static_cast<size_t>(index)];
    g = Group();
    g.parent = parent;
    groupOfParent_.emplace(parent, index);
    return index;
}

void ColliderRegistry::Insert(Member member)
{
    const int gi = GroupFor(member.object->parent());
    Group& g = groups_[static_cast<size_t>(gi)];
    member.worldDirty = true;
    member.collider->groupIndex_ = gi;
    member.collider->memberIndex_ = static_cast<int>(g.members.size());
    if (!member.standInBox.IsEmpty()) g.bulletBox.Merge(member.standInBox);
    g.members.push_back(member);
    g.boundDirty = true;
}

void ColliderRegistry::TakeOut(int gi, int mi)
{
    Group& g = groups_[static_cast<size_t>(gi)];
    const size_t last = g.members.size() - 1;
    if (static_cast<size_t>(mi) != last) {
        g.members[static_cast<size_t>(mi)] = g.members[last];
        g.members[static_cast<size_t>(mi)].collider->memberIndex_ = mi;
    }
    g.members.pop_back();
    g.boundDirty = true;
    if (g.members.empty()) {
        groupOfParent_.erase(g.parent);
        g = Group();
        freeGroups_.push_back(gi);
    }
}

void ColliderRegistry::Add(Collider* c)
{
    if (c->IsInWorld()) return;
    Member m;
    m.collider = c;
    m.object = c->gameObject();
    m.shape = LocalShapeOf(*c);
    ReadLocal(m);
    m.bulletStale = false;  // the stand-in starts at the true pose
    if (!c->attachedRigidbody()) AddStandIn(m);
    Insert(m);
    ++count_;
}

void ColliderRegistry::Remove(Collider* c)
{
    if (!c->IsInWorld()) return;
    Member& m = groups_[static_cast<size_t>(c->groupIndex_)].members[static_cast<size_t>(c->memberIndex_)];
    RemoveStandIn(m);
    TakeOut(c->groupIndex_, c->memberIndex_);
    c->groupIndex_ = c->memberIndex_ = -1;
    --count_;
}

void ColliderRegistry::ShapeChanged(Collider* c)
{
    ColliderProxy& proxy = ProxyAccess::Proxy(*c);
    if (!c->IsInWorld()) {
        RebuildShape(*c, proxy);
        return;
    }
    Group& g = groups_[static_cast<size_t>(c->groupIndex_)];
    Member& m = g.members[static_cast<size_t>(c->memberIndex_)];
    const bool standIn = proxy.objectInWorld;
    RemoveStandIn(m);
    RebuildShape(*c, proxy);
    m.shape = LocalShapeOf(*c);
    ReadLocal(m);
    m.worldDirty = true;
    g.boundDirty = true;
    if (standIn) {
        AddStandIn(m);
        g.bulletBox.Merge(m.standInBox);
    }
}

void ColliderRegistry::SetAttached(Collider* c, bool attached)
{
    if (!c->IsInWorld()) return;
    Group& g = groups_[static_cast<size_t>(c->groupIndex_)];
    Member& m = g.members[static_cast<size_t>(c->memberIndex_)];
    if (attached) {
        RemoveStandIn(m);
    } else if (!ProxyAccess::Proxy(*c).objectInWorld) {
        AddStandIn(m);
        m.bulletStale = false;
        g.bulletBox.Merge(m.standInBox);
    }
}

void ColliderRegistry::TriggerChanged(Collider* c)
{
    if (!c->proxy_) return;
    btCollisionObject& object = c->proxy_->object;
    int flags = object.getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (c->isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object.setCollisionFlags(flags);
}

void ColliderRegistry::AddStandIn(Member& m)
{
    ColliderProxy& proxy = ProxyAccess::Proxy(*m.collider);
    if (proxy.objectInWorld || !world_) return;
    const Pose pose = WorldPoseOf(m.object);
    ApplyScale(m.collider->shape(), proxy, pose.scale);
    proxy.object.setWorldTransform(ShapeTransform(*m.collider, pose));
    proxy.object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT
        | (m.collider->isTrigger() ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    world_->addCollisionObject(&proxy.object, btBroadphaseProxy::StaticFilter,
        btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    // Sleeping statics are left out of the per-step box update.
    proxy.object.setActivationState(ISLAND_SLEEPING);
    proxy.objectInWorld = true;
    m.standInBox = Padded(ShapeBox(m.shape, pose));
}

void ColliderRegistry::RemoveStandIn(Member& m)
{
    ColliderProxy* proxy = m.collider->proxy_.get();
    if (!proxy || !proxy->objectInWorld) return;
    if (world_) world_->removeCollisionObject(&proxy->object);
    proxy->objectInWorld = false;
    m.standInBox = Aabb();
}

void ColliderRegistry::PlaceStandIn(Group& g, Member& m)
{
    EnsureWorld(g, m);
    ColliderProxy& proxy = ProxyAccess::Proxy(*m.collider);
    if (proxy.objectInWorld) {
        ApplyScale(m.collider->shape(), proxy, m.world.scale);
        proxy.object.setWorldTransform(ShapeTransform(*m.collider, m.world));
        world_->updateSingleAabb(&proxy.object);
        m.standInBox = Padded(m.worldBox);
    }
    m.bulletStale = false;
}

void ColliderRegistry::EnsureWorld(Group& g, Member& m)
{
    if (!m.worldDirty) return;
    m.world = g.frame.Compose(m.localPosition, m.localRotation, m.localScale);
    m.worldBox = ShapeBox(m.shape, m.world);
    m.worldDirty = false;
}

void ColliderRegistry::UpdateBounds(Group& g)
{
    if (IsUniform(g.frame.scale)) {
        if (g.boundDirty) {
            g.localBox = Aabb();
            for (const Member& m : g.members) g.localBox.Merge(m.parentBox);
        }
        g.worldBox = TransformedBox(g.localBox.Center(), g.localBox.HalfExtents(), g.frame.position,
            g.frame.rotation, g.frame.scale);
    } else {
        // A stretched parent skews its children; the members' own boxes are the safe bound.
        g.worldBox = Aabb();
        for (Member& m : g.members) {
            EnsureWorld(g, m);
            g.worldBox.Merge(m.worldBox);
        }
    }
    g.boundDirty = false;
}

void ColliderRegistry::Refresh()
{
    for (size_t gi = 0; gi < groups_.size(); ++gi) {
        Group& g = groups_[gi];
        for (size_t i = g.members.size(); i-- > 0;) {
            if (g.members[i].object->parent() == g.parent) continue;
            moved_.push_back(g.members[i]);
            TakeOut(static_cast<int>(gi), static_cast<int>(i));
        }
        if (g.members.empty()) continue;

        const Pose frame = WorldPoseOf(g.parent);
        const bool frameChanged = !g.frameValid || !(frame == g.frame);
        g.frame = frame;
        g.frameValid = true;
        for (Member& m : g.members) {
            const Transform* t = m.object->transform();
            if (t->LocalPosition() != m.localPosition || t->LocalRotation() != m.localRotation
                || t->LocalScale() != m.localScale) {
                ReadLocal(m);
                m.worldDirty = m.bulletStale = true;
                g.boundDirty = true;
            } else if (frameChanged) {
                m.worldDirty = m.bulletStale = true;
            }
        }
        if (frameChanged || g.boundDirty) UpdateBounds(g);
    }
    if (moved_.empty()) return;
    for (Member& m : moved_) {
        m.bulletStale = true;
        Insert(m);
    }
    moved_.clear();
    Refresh();  // the new groups take their frames and bounds
}

void ColliderRegistry::OverlapSphere(const Vector3& center, float radius, uint32_t layerMask, bool hitTriggers,
    std::vector<Collider*>& out)
{
    for (Group& g : groups_) {
        if (g.members.empty() || !g.worldBox.OverlapsSphere(center, radius)) continue;
        for (Member& m : g.members) {
            const int layer = m.object->layer();
            if (layer < 0 || layer > 31 || !((layerMask >> layer) & 1u)) continue;
            if (!hitTriggers && m.collider->isTrigger()) continue;
            EnsureWorld(g, m);
            if (!m.worldBox.OverlapsSphere(center, radius)) continue;
            if (SphereTouches(*m.collider, ProxyAccess::Proxy(*m.collider), m.world, center, radius))
                out.push_back(m.collider);
        }
    }
}

void ColliderRegistry::SyncStatic(const Aabb& region)
{
    if (region.IsEmpty() || !world_) return;
    for (Group& g : groups_) {
        if (g.members.empty()) continue;
        if (!g.worldBox.Overlaps(region) && !g.bulletBox.Overlaps(region)) continue;
        bool stale = false;
        for (const Member& m : g.members) stale = stale || (m.bulletStale && !m.collider->attachedRigidbody());
        if (!stale) continue;
        g.bulletBox = Aabb();
        for (Member& m : g.members) {
            if (m.collider->attachedRigidbody()) continue;
            if (m.bulletStale) PlaceStandIn(g, m);
            g.bulletBox.Merge(m.standInBox);
        }
    }
}

void ColliderRegistry::Clear()
{
    for (Group& g : groups_)
        for (Member& m : g.members) {
            RemoveStandIn(m);
            m.collider->groupIndex_ = m.collider->memberIndex_ = -1;
        }
    groups_.clear();
    freeGroups_.clear();
    groupOfParent_.clear();
    moved_.clear();
    count_ = 0;
}

}  // namespace engine::physics_detail
