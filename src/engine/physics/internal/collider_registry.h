#pragma once
// The colliders in the world, grouped by their object's parent.
//
// Why groups: the game's tower spins by turning one parent object, so all of
// a platform's segments change world placement every step while their local
// placement stays put. A group keeps its parent's world pose and the box
// around its members in the parent's space; one compare per group tells
// whether the parent moved, one local compare per member whether the member
// moved, and nothing is recomputed or handed to the physics library unless a
// query (or a body) comes near the group's box.
#include <cstdint>
#include <vector>

#include "engine/core/handle.h"
#include "engine/physics/internal/aabb.h"
#include "engine/physics/internal/collider_proxy.h"
#include "engine/physics/internal/pose.h"

class btCollisionWorld;

namespace engine::physics_detail {

// What the sync reads for every member on every pass, packed apart from the
// rest so that the pass walks little memory.
struct Watch {
    GameObject* object = nullptr;  // the collider's object: alive while it is registered
    // The object's local values as last seen.
    Vector3 localPosition{0};
    Quaternion localRotation{1, 0, 0, 0};
    Vector3 localScale{1};
};

struct Member {
    Collider* collider = nullptr;
    LocalShape shape;
    Aabb parentBox;  // in the group parent's space
    Pose world;  // valid when !worldDirty and worldVersion is the group's frameVersion
    Aabb worldBox;
    Aabb standInBox;  // where the library last saw the static stand-in (padded)
    uint32_t worldVersion = 0;
    uint32_t bulletVersion = 0;
    bool worldDirty = true;  // the local values changed since `world`
    bool bulletStale = false;  // the local values changed since the stand-in was placed
};

struct Group {
    // Only read as an identity, and dereferenced only while some member's
    // object still names it as parent (so it is alive).
    GameObject* parent = nullptr;
    std::vector<Watch> watches;  // parallel to members
    std::vector<Member> members;
    Pose frame;  // the parent's world pose
    uint32_t frameVersion = 1;  // counts the frame's changes
    Aabb localBox;
    // Bounds in the world: a sphere always (cheap to carry through a turn),
    // the tighter box only once a query or a body reaches the sphere.
    Vector3 sphereCenter{0};
    float sphereRadius = -1;
    Aabb worldBox;
    bool worldBoxValid = false;
    Aabb bulletBox;  // covers every static stand-in of the members as the library sees them
    // The bounding sphere in the grandparent's space (a tower's own space),
    // worked out from the parent's local values `placedBy`: it stays put while
    // the grandparent turns, so a query can pass a group by without working
    // out its world pose (a probe near the sphere is then tried against
    // `localBox` in the parent's space). Valid while `inParentOfParent` and
    // the parent's locals are bit for bit `placedBy`.
    Pose placedBy;
    Quaternion placedBack{1, 0, 0, 0};  // undoes placedBy's rotation
    Vector3 outerCenter{0};
    float outerRadius = -1;
    float outerReach = 0;  // outerRadius with room for rounding
    bool inParentOfParent = false;
    bool localBoxValid = false;  // `localBox` is the members' as they are
    bool boundDirty = true;
    // False only before the first pose. A query that passes a group by leaves
    // `frame` and the bounds behind the scene until the next look at the group.
    bool frameValid = false;
    bool inUse = false;  // a free group keeps its arrays' room for the next parent
    // The parent's transform is watched while the group is in use, so that
    // the index hears of its moves; the handle says whether it is still there
    // to stop watching.
    Handle<GameObject> watchedParent;
    bool indexed = false;  // its entry in the query index holds
    bool listed = false;  // in the list of groups every query tries
};

class ColliderRegistry {
public:
    void SetWorld(btCollisionWorld* world) { world_ = world; }

    void Add(Collider* collider);
    // Out of queries and bodies' way. A collider only switched off (not being
    // destroyed) keeps its static stand-in parked in the library, so that
    // switching it on again, as pooled platforms do, allocates nothing.
    void Remove(Collider* collider, bool park);
    // Drops a parked stand-in for good (the collider is going away or changing shape).
    void Unpark(Collider* collider, bool keepInLibrary);
    // Shape parameters changed: rebuild the library's shape and the boxes.
    void ShapeChanged(Collider* collider);
    // The collider joins a body (no static stand-in any more) or leaves it.
    void SetAttached(Collider* collider, bool attached);
    void TriggerChanged(Collider* collider);

    // Takes in every move of the scene since the last call: parents' world
    // poses, members' local values, reparented colliders. Members' objects
    // are watched (Transform::Watch), so only the noted ones are looked at.
    void Refresh();
    // Appends every collider touching the sphere. Call Refresh first.
    void OverlapSphere(
        const Vector3& center, float radius, uint32_t layerMask, bool hitTriggers, std::vector<Collider*>& out);
    // Refresh and OverlapSphere in one pass that leaves out the groups the
    // sphere plainly misses: their world poses are not worked out (the next
    // Refresh catches them up). Gives what the two calls give.
    void QuerySphere(
        const Vector3& center, float radius, uint32_t layerMask, bool hitTriggers, std::vector<Collider*>& out);
    // Hands the library the current placement of every static collider whose
    // old or new box touches one of `reaches` (each body's reach this step;
    // `all` is their union).
    void SyncStatic(const std::vector<Aabb>& reaches, const Aabb& all);
    // Forgets every collider (they read as out of the world afterwards).
    void Clear();
    int Count() const { return count_; }

private:
    struct Moved {
        Watch watch;
        Member member;
    };

    void TakeChangeNotes();
    // The query index (collider_index.cpp). Most groups of a tower lie far
    // above or below a probe; the index keeps, for each grandparent, the
    // groups whose bounds there were worked out for their parent's placement
    // as it still is, sorted by how high they reach in the grandparent's
    // space, so that a query tries only the groups at its height and those
    // the index cannot vouch for (listed). A group leaves the index when its
    // members or bounds change or its parent is noted moving.
    struct IndexEntry {
        const GameObject* grandparent = nullptr;
        float low = 0;  // the group's height span in the grandparent's space, with room for rounding
        float high = 0;
        int group = -1;
    };
    struct IndexTier {
        size_t first = 0;  // entries [first, end) share a grandparent
        size_t end = 0;
        float tallest = 0;  // the largest high - low among them
    };
    void Unindex(int groupIndex);
    void RebuildIndex();
    bool IndexEntryFor(Group& group, int groupIndex, IndexEntry& entry);
    // Fills candidates_ with every group a query of this sphere must try, in the groups' order.
    void CollectCandidates(const Vector3& center, float radius);
    void NoteParentMoved(const GameObject* parent);
    void StopWatchingParent(Group& group);
    int GroupFor(GameObject* parent);
    int FindOrMakeGroup(GameObject* parent);
    void Insert(const Watch& watch, Member member);
    void TakeOut(int groupIndex, int memberIndex);
    void EnsureWorld(Group& group, size_t index);
    void UpdateBounds(Group& group);
    // Takes in the parent's world pose (from its parent's) and the bounds that follow from it.
    void UpdateFrame(Group& group, const Pose& grandparentPose);
    // A query's sphere in the space of a group's grandparent, where that
    // space's scale is uniform (otherwise a sphere is no sphere there).
    struct ProbeInParentOfParent {
        Vector3 center{0};
        float radius = 0;
        float reach = 0;  // radius with room for rounding
        bool usable = false;
    };
    // The probe as a query worked it out for one grandparent, kept for the query's walk.
    struct GrandparentProbe {
        const GameObject* grandparent = nullptr;
        Pose pose;
        ProbeInParentOfParent probe;
    };
    // The same sphere in one group's parent's space, made a little larger.
    struct ProbeInParent {
        Vector3 center{0};
        float radius = 0;
    };
    static ProbeInParentOfParent ProbeFor(const Pose& grandparentPose, const Vector3& center, float radius);
    // The group's bounds lie far enough from the probe that no member can
    // touch it. Otherwise, where the group's parent is placed plainly enough,
    // `near` is the probe in the parent's space, where each member's box is.
    static bool PlainlyMisses(Group& group, const ProbeInParentOfParent& probe, ProbeInParent& near, bool& nearUsable);
    // Whether the group's bounds in the grandparent's space were worked out for
    // its parent's placement as it is now (the common case: asked inline).
    static bool PlacedAsKept(const Group& group);
    // Works them out again for the placement as it is now; false where the
    // placement is too odd (a skewing scale, non-finite values) to use them.
    static bool KeepPlacement(Group& group);
    // For a group near the probe: sets `near`, and whether even so every member's box misses it.
    static bool NearMisses(
        const Group& group, const ProbeInParentOfParent& probe, ProbeInParent& near, bool& nearUsable);
    // The colliders of `group` touching the sphere; members whose box in the
    // parent's space misses `near` (when given) are passed by.
    void OverlapGroup(Group& group, const Vector3& center, float radius, uint32_t layerMask, bool hitTriggers,
        std::vector<Collider*>& out, const ProbeInParent* near = nullptr);
    const Aabb& WorldBox(Group& group);
    void PlaceStandIn(Group& group, size_t index);
    void AddStandIn(const Watch& watch, Member& member);
    void ParkStandIn(Collider* collider);
    void RemoveStandIn(Member& member);

    btCollisionWorld* world_ = nullptr;
    std::vector<Group> groups_;
    std::vector<Collider*> parked_;  // switched-off colliders whose stand-ins wait in the library
    std::vector<Moved> moved_;  // reparented members waiting to join their new group
    std::vector<IndexEntry> index_;
    std::vector<IndexTier> tiers_;
    std::vector<int> listed_;  // groups not in the index: every query tries them
    std::vector<int> candidates_;
    std::vector<GrandparentProbe> probes_;  // this query's, one per tier of the index
    bool indexBuilt_ = false;
    int lastGroup_ = -1;  // the group GroupFor gave last
    int count_ = 0;
};

}  // namespace engine::physics_detail
