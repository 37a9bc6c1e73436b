#include "engine/physics/internal/collider_registry.h"

#include <btBulletCollisionCommon.h>
#include <cstring>

#include "engine/physics/internal/bullet_math.h"
#include "engine/physics/internal/finite.h"

namespace engine::physics_detail {
namespace {

// The library pads boxes by its margins and contact threshold; ours follow suit.
constexpr float kStandInPadding = 0.1f;
// How many members ahead the sync walk asks for their objects' memory.
constexpr size_t kPrefetchAhead = 8;

bool IsUniform(const Vector3& s)
{
    const Vector3 a = glm::abs(s);
    const float largest = MaxAbs(s);
    return largest - glm::min(a.x, glm::min(a.y, a.z)) <= largest * 1e-5f;
}

Pose LocalPose(const Watch& w) { return {w.localPosition, w.localRotation, w.localScale}; }

void ReadLocal(Watch& w, Member& m)
{
    const Transform* t = w.object->transform();
    w.localPosition = t->LocalPosition();
    w.localRotation = t->LocalRotation();
    w.localScale = t->LocalScale();
    m.parentBox = ShapeBox(m.shape, LocalPose(w));
    m.worldDirty = true;
    m.bulletStale = true;
}

Aabb Padded(Aabb box)
{
    box.min -= Vector3(kStandInPadding);
    box.max += Vector3(kStandInPadding);
    return box;
}

// Bitwise sameness: cheaper than float compares, and a change it reports
// wrongly (0 against -0) only costs one recompute.
template <class T>
bool SameBits(const T& a, const T& b)
{
    static_assert(sizeof(T) % sizeof(uint32_t) == 0);
    uint32_t diff = 0;
    for (size_t i = 0; i < sizeof(T) / sizeof(uint32_t); ++i) {
        uint32_t x, y;
        std::memcpy(&x, reinterpret_cast<const char*>(&a) + i * sizeof(x), sizeof(x));
        std::memcpy(&y, reinterpret_cast<const char*>(&b) + i * sizeof(y), sizeof(y));
        diff |= x ^ y;
    }
    return diff == 0;
}

bool NeedsWorld(const Group& g, const Member& m) { return m.worldDirty || m.worldVersion != g.frameVersion; }
bool NeedsPlacing(const Group& g, const Member& m) { return m.bulletStale || m.bulletVersion != g.frameVersion; }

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
    if (g.members.empty()) {
        groupOfParent_.erase(g.parent);
        g = Group();
        freeGroups_.push_back(gi);
    }
}

void ColliderRegistry::Add(Collider* c)
{
    if (c->IsInWorld()) return;
    Watch w;
    w.object = c->gameObject();
    Member m;
    m.collider = c;
    m.shape = LocalShapeOf(*c);
    ReadLocal(w, m);
    m.bulletStale = false;  // the stand-in starts at the true pose
    if (!c->attachedRigidbody()) AddStandIn(w, m);
    Insert(w, m);
    ++count_;
}

void ColliderRegistry::Remove(Collider* c)
{
    if (!c->IsInWorld()) return;
    RemoveStandIn(groups_[static_cast<size_t>(c->groupIndex_)].members[static_cast<size_t>(c->memberIndex_)]);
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
    const auto i = static_cast<size_t>(c->memberIndex_);
    Member& m = g.members[i];
    const bool standIn = proxy.objectInWorld;
    RemoveStandIn(m);
    RebuildShape(*c, proxy);
    m.shape = LocalShapeOf(*c);
    ReadLocal(g.watches[i], m);
    g.boundDirty = true;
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
        AddStandIn(g.watches[i], m);
        m.bulletStale = false;
        m.bulletVersion = g.frameVersion;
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

void ColliderRegistry::AddStandIn(const Watch& w, Member& m)
{
    ColliderProxy& proxy = ProxyAccess::Proxy(*m.collider);
    if (proxy.objectInWorld || !world_) return;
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

void ColliderRegistry::RemoveStandIn(Member& m)
{
    ColliderProxy* proxy = m.collider->proxy_.get();
    if (!proxy || !proxy->objectInWorld) return;
    if (world_) world_->removeCollisionObject(&proxy->object);
    proxy->objectInWorld = false;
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
    }
    m.bulletStale = false;
    m.bulletVersion = g.frameVersion;
}

void ColliderRegistry::EnsureWorld(Group& g, size_t i)
{
    Member& m = g.members[i];
    if (!NeedsWorld(g, m)) return;
    const Watch& w = g.watches[i];
    m.world = g.frame.Compose(w.localPosition, w.localRotation, w.localScale);
    m.worldBox = ShapeBox(m.shape, m.world);
    m.worldDirty = false;
    m.worldVersion = g.frameVersion;
}

void ColliderRegistry::UpdateBounds(Group& g)
{
    if (IsUniform(g.frame.scale)) {
        if (g.boundDirty) {
            g.localBox = Aabb();
            for (const Member& m : g.members) g.localBox.Merge(m.parentBox);
        }
        g.sphereCenter = g.frame.Apply(g.localBox.Center());
        g.sphereRadius = glm::length(g.localBox.HalfExtents()) * MaxAbs(g.frame.scale);
        g.worldBoxValid = false;
    } else {
        // A stretched parent skews its children; the members' own boxes are the safe bound.
        g.worldBox = Aabb();
        for (size_t i = 0; i < g.members.size(); ++i) {
            EnsureWorld(g, i);
            g.worldBox.Merge(g.members[i].worldBox);
        }
        g.worldBoxValid = true;
        g.sphereCenter = g.worldBox.Center();
        g.sphereRadius = glm::length(g.worldBox.HalfExtents());
    }
    g.boundDirty = false;
}

const Aabb& ColliderRegistry::WorldBox(Group& g)
{
    if (!g.worldBoxValid) {
        g.worldBox = TransformedBox(
            g.localBox.Center(), g.localBox.HalfExtents(), g.frame.position, g.frame.rotation, g.frame.scale);
        g.worldBoxValid = true;
    }
    return g.worldBox;
}

void ColliderRegistry::Refresh()
{
    // Sibling groups (a tower's platforms) share their grandparent: its pose is worked out once.
    const GameObject* lastGrandparent = nullptr;
    bool haveGrandparent = false;
    Pose grandparentPose;

    for (size_t gi = 0; gi < groups_.size(); ++gi) {
        Group& g = groups_[gi];
        // One walk over the members: who left for another parent, who moved locally.
        for (size_t i = g.watches.size(); i-- > 0;) {
            // The objects live apart on the heap; ask for the next ones early.
            if (i >= kPrefetchAhead) {
                const GameObject* ahead = g.watches[i - kPrefetchAhead].object;
                __builtin_prefetch(ahead->transform());
                __builtin_prefetch(ahead->transform() + 1);  // the parent link follows the transform
            }
            Watch& w = g.watches[i];
            if (w.object->parent() != g.parent) {
                moved_.push_back({w, g.members[i]});
                TakeOut(static_cast<int>(gi), static_cast<int>(i));
                continue;
            }
            const Transform* t = w.object->transform();
            if (!SameBits(t->LocalPosition(), w.localPosition) | !SameBits(t->LocalRotation(), w.localRotation)
                | !SameBits(t->LocalScale(), w.localScale)) {
                ReadLocal(w, g.members[i]);
                g.boundDirty = true;
            }
        }
        if (g.members.empty()) continue;

        Pose frame;
        if (g.parent) {
            const GameObject* grandparent = g.parent->parent();
            if (!haveGrandparent || grandparent != lastGrandparent) {
                grandparentPose = WorldPoseOf(grandparent);
                lastGrandparent = grandparent;
                haveGrandparent = true;
            }
            const Transform* t = g.parent->transform();
            frame = grandparentPose.Compose(t->LocalPosition(), t->LocalRotation(), t->LocalScale());
        }
        const bool frameChanged = !g.frameValid || !(frame == g.frame);
        if (frameChanged) {
            g.frame = frame;
            g.frameValid = true;
            ++g.frameVersion;
        }
        if (frameChanged || g.boundDirty) UpdateBounds(g);
    }
    if (moved_.empty()) return;
    for (Moved& moved : moved_) {
        moved.member.bulletStale = true;
        Insert(moved.watch, moved.member);
    }
    moved_.clear();
    Refresh();  // the new groups take their frames and bounds
}

void ColliderRegistry::OverlapSphere(
    const Vector3& center, float radius, uint32_t layerMask, bool hitTriggers, std::vector<Collider*>& out)
{
    for (Group& g : groups_) {
        if (g.members.empty()) continue;
        const Vector3 d = center - g.sphereCenter;
        const float reach = radius + g.sphereRadius;
        if (glm::dot(d, d) > reach * reach || !WorldBox(g).OverlapsSphere(center, radius)) continue;
        for (size_t i = 0; i < g.members.size(); ++i) {
            const int layer = g.watches[i].object->layer();
            if (layer < 0 || layer > 31 || !((layerMask >> layer) & 1u)) continue;
            Member& m = g.members[i];
            if (!hitTriggers && m.collider->isTrigger()) continue;
            EnsureWorld(g, i);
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
        if (!WorldBox(g).Overlaps(region) && !g.bulletBox.Overlaps(region)) continue;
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
