// The sync walk over the scene and the sphere query on its result.
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/physics/internal/collider_registry.h"
#include "engine/physics/internal/finite.h"
#include "engine/physics/internal/registry_parts.h"

namespace engine::physics_detail {
namespace {

// Compares magnitudes, so (2, -2, 2) counts as uniform. The spread allowed is 1e-5 of the largest:
// (1, 1, 1.0001) fails, its spread of 1e-4 being too wide. All zeros pass, so a caller that
// divides by the scale needs a floor of its own, as KeepPlacement and ProbeFor have.
bool IsUniform(const Vector3& s)
{
    const Vector3 a = glm::abs(s);
    const float largest = MaxAbs(s);
    return largest - glm::min(a.x, glm::min(a.y, a.z)) <= largest * 1e-5f;
}

// Bitwise sameness of a watch's copy and the transform's local values:
// cheaper than float compares, and a change it reports wrongly (0 against -0)
// only costs one recompute. Position, rotation and scale sit side by side in
// both, so the compare is five word pairs without a loop.
constexpr size_t kLocalsBytes = sizeof(Vector3) + sizeof(Quaternion) + sizeof(Vector3);
// 12 + 16 + 12 = 40 bytes, the five words SameLocals reads. With other sizes or gaps in Watch it
// would compare the wrong bytes, so the build stops here instead.
static_assert(kLocalsBytes == 5 * sizeof(uint64_t));
static_assert(offsetof(Watch, localRotation) == offsetof(Watch, localPosition) + sizeof(Vector3));
static_assert(offsetof(Watch, localScale) == offsetof(Watch, localRotation) + sizeof(Quaternion));

// The asserts cover only Watch. Transform shows its values through getters, so its layout is
// tested at run time by the addresses they return.
bool SideBySide(const Transform& t)
{
    const char* p = reinterpret_cast<const char*>(&t.LocalPosition());
    return reinterpret_cast<const char*>(&t.LocalRotation()) == p + sizeof(Vector3)
        && reinterpret_cast<const char*>(&t.LocalScale()) == p + sizeof(Vector3) + sizeof(Quaternion);
}

uint64_t Word(const char* p, size_t index)
{
    // A copy, not a cast to uint64_t: these are floats, which need not start on an 8-byte
    // boundary.
    uint64_t v;
    std::memcpy(&v, p + index * sizeof(v), sizeof(v));
    return v;
}

bool SameLocals(const void* a, const void* b)
{
    const auto* x = static_cast<const char*>(a);
    const auto* y = static_cast<const char*>(b);
    // A bit that differs anywhere survives the xor and the ors, so one test at the end covers all
    // 40 bytes.
    return ((Word(x, 0) ^ Word(y, 0)) | (Word(x, 1) ^ Word(y, 1)) | (Word(x, 2) ^ Word(y, 2))
               | (Word(x, 3) ^ Word(y, 3)) | (Word(x, 4) ^ Word(y, 4)))
        == 0;
}

template <class T>
bool SameBits(const T& a, const T& b)
{
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

bool LocalsUnchanged(const Transform& t, const Watch& w)
{
    static const bool sideBySide = SideBySide(t);  // one layout for every transform
    if (sideBySide) return SameLocals(&t.LocalPosition(), &w.localPosition);
    return t.LocalPosition() == w.localPosition && t.LocalRotation() == w.localRotation
        && t.LocalScale() == w.localScale;
}

}  // namespace

// Catches one member up with its group on demand: raising frameVersion puts every member out of
// date without touching it. g.frame must be current, so UpdateFrame comes first. bulletStale and
// bulletVersion are left alone, or a query would hide the move from SyncStatic.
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

// Under a uniform frame the members' boxes are merged once in the parent's space, and a moving or
// spinning parent only carries the result along: half extents (3, 4, 0) at scale 2 give a sphere
// of radius 5 * 2 = 10. Under a stretched frame each change costs a pass over the members.
void ColliderRegistry::UpdateBounds(Group& g)
{
    if (IsUniform(g.frame.scale)) {
        if (g.boundDirty || !g.localBoxValid) {
            g.localBox = Aabb();
            for (const Member& m : g.members) g.localBox.Merge(m.parentBox);
            g.localBoxValid = true;
            // The sphere KeepPlacement stored came from the old localBox; this makes PlacedAsKept
            // fail, so it is worked out again.
            g.inParentOfParent = false;
        }
        g.sphereCenter = g.frame.Apply(g.localBox.Center());
        g.sphereRadius = glm::length(g.localBox.HalfExtents()) * MaxAbs(g.frame.scale);
        g.worldBoxValid = false;
    } else {
        // A stretched parent skews its children; the members' own boxes are the safe bound.
        if (g.boundDirty) g.localBoxValid = false;
        g.worldBox = Aabb();
        for (size_t i = 0; i < g.members.size(); ++i) {
            EnsureWorld(g, i);
            g.worldBox.Merge(g.members[i].worldBox);
        }
        g.worldBoxValid = true;
        g.sphereCenter = g.worldBox.Center();
        g.sphereRadius = glm::length(g.worldBox.HalfExtents());
    }
    // Both branches end here. The stretched one does not rebuild localBox, so it has to clear
    // localBoxValid first, or a later uniform frame would reuse the old box.
    g.boundDirty = false;
}

// Builds the box at first need after the uniform branch of UpdateBounds; the stretched branch has
// already filled it in.
const Aabb& ColliderRegistry::WorldBox(Group& g)
{
    if (!g.worldBoxValid) {
        g.worldBox = TransformedBox(
            g.localBox.Center(), g.localBox.HalfExtents(), g.frame.position, g.frame.rotation, g.frame.scale);
        g.worldBoxValid = true;
    }
    return g.worldBox;
}

void ColliderRegistry::TakeChangeNotes()
{
    // Only the members whose objects noted a change: who left for another
    // parent, who moved locally. The rest keep their copies.
    while (Transform* t = Transform::TakeChangeNote()) {
        GameObject* object = t->gameObject();
        NoteParentMoved(object);
        for (const auto& component : object->Components()) {
            auto* c = dynamic_cast<Collider*>(component.get());
            if (!c || !c->IsInWorld()) continue;
            const int gi = c->groupIndex_;
            const int mi = c->memberIndex_;
            Group& g = groups_[static_cast<size_t>(gi)];
            Watch& w = g.watches[static_cast<size_t>(mi)];
            if (object->parent() != g.parent) {
                moved_.push_back({w, g.members[static_cast<size_t>(mi)]});
                TakeOut(gi, mi);
                continue;
            }
            if (!LocalsUnchanged(*t, w)) {
                ReadLocal(w, g.members[static_cast<size_t>(mi)]);
                g.boundDirty = true;
                Unindex(gi);
            }
        }
    }
}

void ColliderRegistry::UpdateFrame(Group& g, const Pose& grandparentPose)
{
    Pose frame;
    if (g.parent) {
        const Transform* t = g.parent->transform();
        frame = grandparentPose.Compose(t->LocalPosition(), t->LocalRotation(), t->LocalScale());
    }
    const bool frameChanged = !g.frameValid || !(frame == g.frame);
    if (frameChanged) {
        // Set before UpdateBounds, which reads the frame and, through EnsureWorld, the version.
        g.frame = frame;
        g.frameValid = true;
        ++g.frameVersion;
    }
    if (frameChanged || g.boundDirty) UpdateBounds(g);
}

void ColliderRegistry::Refresh()
{
    TakeChangeNotes();

    // Sibling groups (a tower's platforms) share their grandparent: its pose is worked out once.
    const GameObject* lastGrandparent = nullptr;
    bool haveGrandparent = false;
    Pose grandparentPose;

    for (Group& g : groups_) {
        if (g.members.empty()) continue;

        if (g.parent) {
            // Only the last pose is kept: grandparents in the order A, A, B, A cost three walks up
            // the scene, but the result is right in any order.
            const GameObject* grandparent = g.parent->parent();
            if (!haveGrandparent || grandparent != lastGrandparent) {
                grandparentPose = WorldPoseOf(grandparent);
                lastGrandparent = grandparent;
                haveGrandparent = true;
            }
        }
        UpdateFrame(g, grandparentPose);
    }
    if (moved_.empty()) return;
    for (Moved& moved : moved_) {
        moved.member.bulletStale = true;
        Insert(moved.watch, moved.member);
    }
    // Emptied before the call below, or the same members would be inserted again and the recursion
    // would not end.
    moved_.clear();
    Refresh();  // the new groups take their frames and bounds
}

// Runs the tests from cheap to exact, and composes a member's world pose only once layer, trigger
// and `near` have let it through. The group's frame and bounds must be current. A null `near` just
// leaves out the test in the parent's space.
void ColliderRegistry::OverlapGroup(Group& g, const Vector3& center, float radius, uint32_t layerMask, bool hitTriggers,
    std::vector<Collider*>& out, const ProbeInParent* near)
{
    const Vector3 d = center - g.sphereCenter;
    const float reach = radius + g.sphereRadius;
    // Squares spare the root: d = (3, 4, 0) against a reach of 5 gives 25 > 25, so spheres that
    // just touch go on. WorldBox is asked only past that test.
    if (glm::dot(d, d) > reach * reach || !WorldBox(g).OverlapsSphere(center, radius)) return;
    for (size_t i = 0; i < g.members.size(); ++i) {
        const int layer = g.watches[i].object->layer();
        // Shifting a 32-bit mask by a negative count or by 32 and more is undefined, so objects on
        // such layers are not found even with every bit set.
        if (layer < 0 || layer > 31 || !((layerMask >> layer) & 1u)) continue;
        Member& m = g.members[i];
        if (!hitTriggers && m.collider->isTrigger()) continue;
        if (near && !m.parentBox.OverlapsSphere(near->center, near->radius)) continue;
        EnsureWorld(g, i);
        if (!m.worldBox.OverlapsSphere(center, radius)) continue;
        if (SphereTouches(*m.collider, ProxyAccess::Proxy(*m.collider), m.world, center, radius))
            out.push_back(m.collider);
    }
}

// Takes frames and bounds as they stand, so Refresh must run first.
void ColliderRegistry::OverlapSphere(
    const Vector3& center, float radius, uint32_t layerMask, bool hitTriggers, std::vector<Collider*>& out)
{
    for (Group& g : groups_)
        if (!g.members.empty()) OverlapGroup(g, center, radius, layerMask, hitTriggers, out);
}

// Stores the parent's local placement and the group's bounding sphere in the grandparent's space,
// so that a later query can reject the group without composing its frame. Needs a valid localBox.
// False sends the group to the full tests.
bool ColliderRegistry::KeepPlacement(Group& g)
{
    const Transform* t = g.parent->transform();
    const Pose locals{t->LocalPosition(), t->LocalRotation(), t->LocalScale()};
    g.inParentOfParent = false;
    // NearMisses divides by this scale, hence the floor; written as a negated >, the test also
    // turns away NaN.
    if (!IsUniform(locals.scale) || !IsFinite(locals.position) || !IsFinite(locals.scale)
        || !(MaxAbs(locals.scale) > 1e-6f))
        return false;
    g.placedBy = locals;
    g.placedBack = glm::conjugate(locals.rotation) / glm::dot(locals.rotation, locals.rotation);
    g.outerCenter = locals.Apply(g.localBox.Center());
    g.outerRadius = glm::length(g.localBox.HalfExtents()) * MaxAbs(locals.scale);
    // Room for rounding, which grows with distance from the origin: radius 10 around a centre at
    // 100 gives 10.01 + 0.011 = 10.021.
    g.outerReach = g.outerRadius * 1.001f + 1e-4f * (MaxAbs(g.outerCenter) + g.outerRadius);
    g.inParentOfParent = IsFinite(g.outerCenter) && std::isfinite(g.outerReach);
    return g.inParentOfParent;
}

bool ColliderRegistry::NearMisses(
    const Group& g, const ProbeInParentOfParent& probe, ProbeInParent& near, bool& nearUsable)
{
    const float scale = MaxAbs(g.placedBy.scale);
    near.center = g.placedBack * ((probe.center - g.placedBy.position) / g.placedBy.scale);
    // With reach 2, a placement at 10 and scale 2 this is (2 + 0.001) * 1.001 / 2, about 1.0015.
    near.radius = (probe.reach + 1e-4f * MaxAbs(g.placedBy.position)) * 1.001f / scale;
    nearUsable = IsFinite(near.center) && std::isfinite(near.radius);
    return nearUsable && !g.localBox.OverlapsSphere(near.center, near.radius);
}

// Most rings of a tower are far from the ball: the tests up to the far one are
// kept short enough to sit in the query's loop.
inline bool ColliderRegistry::PlacedAsKept(const Group& g)
{
    // Reads the parent's live values, because TakeChangeNotes looks only at objects that carry
    // colliders.
    const Transform* t = g.parent->transform();
    return g.inParentOfParent && SameBits(t->LocalPosition(), g.placedBy.position)
        && SameBits(t->LocalRotation(), g.placedBy.rotation) && SameBits(t->LocalScale(), g.placedBy.scale);
}

// True lets the caller skip the group with its frame left behind; the next UpdateFrame sees the
// difference and catches up. False means undecided, not hit, and `near` then serves the member
// tests if nearUsable is set.
inline bool ColliderRegistry::PlainlyMisses(
    Group& g, const ProbeInParentOfParent& probe, ProbeInParent& near, bool& nearUsable)
{
    nearUsable = false;
    if (!probe.usable || g.boundDirty || !g.localBoxValid || g.localBox.IsEmpty()) return false;
    if (!PlacedAsKept(g) && !KeepPlacement(g)) return false;
    // Rounding apart, these are the world tests scaled into the grandparent's
    // space and then into the parent's, where the members' boxes are tight;
    // the room for rounding keeps them from ever leaving out a member that
    // the exact tests would find.
    const Vector3 d = probe.center - g.outerCenter;
    const float reach = probe.reach + g.outerReach;
    if (glm::dot(d, d) > reach * reach) return true;
    return NearMisses(g, probe, near, nearUsable);
}

ColliderRegistry::ProbeInParentOfParent ColliderRegistry::ProbeFor(
    const Pose& grandparentPose, const Vector3& center, float radius)
{
    ProbeInParentOfParent probe;
    const float scale = MaxAbs(grandparentPose.scale);
    if (!IsUniform(grandparentPose.scale) || !(scale > 1e-6f) || !IsFinite(grandparentPose.position)
        || !std::isfinite(scale))
        return probe;
    const Quaternion back
        = glm::conjugate(grandparentPose.rotation) / glm::dot(grandparentPose.rotation, grandparentPose.rotation);
    probe.center = back * ((center - grandparentPose.position) / grandparentPose.scale);
    probe.radius = radius / scale;
    // Radius 1 under scale 2 becomes 0.5; with the centre at 10 the reach is 0.5005 + 0.001 +
    // 0.00105 = 0.50255.
    probe.reach = probe.radius * 1.001f + 1e-3f + 1e-4f * (MaxAbs(probe.center) + probe.radius);
    probe.usable = IsFinite(probe.center) && std::isfinite(probe.reach);
    return probe;
}

void ColliderRegistry::QuerySphere(
    const Vector3& center, float radius, uint32_t layerMask, bool hitTriggers, std::vector<Collider*>& out)
{
    TakeChangeNotes();
    if (!moved_.empty()) {
        Refresh();
        OverlapSphere(center, radius, layerMask, hitTriggers, out);
        return;
    }
    CollectCandidates(center, radius);
    const GameObject* lastGrandparent = nullptr;
    bool haveGrandparent = false;
    Pose grandparentPose;
    ProbeInParentOfParent probe;
    ProbeInParent near;
    // The groups the index leaves out would all be passed by below as
    // plainly missing; the rest are tried in the same order as ever.
    for (const int gi : candidates_) {
        Group& g = groups_[static_cast<size_t>(gi)];
        if (g.members.empty()) continue;
        bool nearUsable = false;
        if (g.parent) {
            const GameObject* grandparent = g.parent->parent();
            if (!haveGrandparent || grandparent != lastGrandparent) {
                const auto kept = std::find_if(probes_.begin(), probes_.end(),
                    [grandparent](const GrandparentProbe& p) { return p.grandparent == grandparent; });
                if (kept != probes_.end()) {
                    grandparentPose = kept->pose;
                    probe = kept->probe;
                } else {
                    grandparentPose = WorldPoseOf(grandparent);
                    probe = ProbeFor(grandparentPose, center, radius);
                }
                lastGrandparent = grandparent;
                haveGrandparent = true;
            }
            if (PlainlyMisses(g, probe, near, nearUsable)) continue;
        }
        UpdateFrame(g, grandparentPose);
        OverlapGroup(g, center, radius, layerMask, hitTriggers, out, nearUsable ? &near : nullptr);
    }
}

}  // namespace engine::physics_detail
