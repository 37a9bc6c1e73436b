// The sync walk over the scene and the sphere query on its result.
#include "engine/physics/internal/collider_registry.h"
#include "engine/physics/internal/registry_parts.h"

namespace engine::physics_detail {
namespace {

// How many members ahead the sync walk asks for their objects' memory.
constexpr size_t kPrefetchAhead = 8;

bool IsUniform(const Vector3& s)
{
    const Vector3 a = glm::abs(s);
    const float largest = MaxAbs(s);
    return largest - glm::min(a.x, glm::min(a.y, a.z)) <= largest * 1e-5f;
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

}  // namespace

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

}  // namespace engine::physics_detail
