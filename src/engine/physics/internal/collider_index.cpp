// The query index: which groups a sphere query must try at all.
//
// A tower's rings share a grandparent (the tower) and stand one above another
// in its space, so a probe at one height can touch only the few rings there.
// An indexed group's height span is worked out from the same bounds the
// query's own tests use (the members' box in the parent's space, placed by
// the parent's local values), with more room for rounding than those tests
// give themselves: a group the index leaves out is one the query would have
// passed by as plainly missing, and the result is the same list in the same
// order. Whatever the index cannot vouch for is listed and always tried.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/internal/collider_registry.h"
#include "engine/physics/internal/finite.h"
#include "engine/physics/internal/registry_parts.h"

namespace engine::physics_detail {
namespace {

// Listed groups cost every query a try; past this many the index is rebuilt.
constexpr size_t kMostListed = 8;

}  // namespace

void ColliderRegistry::Unindex(int gi)
{
    Group& g = groups_[static_cast<size_t>(gi)];
    g.indexed = false;
    if (g.listed) return;
    g.listed = true;
    listed_.push_back(gi);
}

void ColliderRegistry::NoteParentMoved(const GameObject* object)
{
    // Parents' notes are rare (a ring's pulse, a ring taken from the pool):
    // a walk over the groups is cheap enough.
    for (size_t i = 0; i < groups_.size(); ++i)
        if (groups_[i].inUse && groups_[i].parent == object) Unindex(static_cast<int>(i));
}

bool ColliderRegistry::IndexEntryFor(Group& g, int gi, IndexEntry& entry)
{
    // The query's far tests hold only for groups in this state (PlainlyMisses).
    if (!g.parent || g.boundDirty || !g.localBoxValid || g.localBox.IsEmpty() || !KeepPlacement(g)) return false;
    const Pose& placed = g.placedBy;
    const Aabb box
        = TransformedBox(g.localBox.Center(), g.localBox.HalfExtents(), placed.position, placed.rotation, placed.scale);
    // Ten times the room the near test gives itself, and more besides.
    const float room = 1e-3f + 1e-3f * (MaxAbs(placed.position) + MaxAbs(g.outerCenter) + g.outerRadius);
    entry.grandparent = g.parent->parent();
    entry.low = box.min.y - room;
    entry.high = box.max.y + room;
    entry.group = gi;
    return std::isfinite(entry.low) && std::isfinite(entry.high) && entry.low <= entry.high;
}

void ColliderRegistry::RebuildIndex()
{
    // Entries that still hold stay (and stay in order); the listed groups are looked at again.
    if (!indexBuilt_) {
        index_.clear();
        for (Group& g : groups_) g.indexed = false;
        listed_.clear();
        for (size_t i = 0; i < groups_.size(); ++i) {
            groups_[i].listed = true;
            listed_.push_back(static_cast<int>(i));
        }
    }
    index_.erase(std::remove_if(index_.begin(), index_.end(),
                     [this](const IndexEntry& e) { return !groups_[static_cast<size_t>(e.group)].indexed; }),
        index_.end());
    tiers_.clear();
    const std::vector<int>& relisted = candidates_;  // scratch: the query fills it afresh afterwards
    candidates_.swap(listed_);
    listed_.clear();
    for (const int gi : relisted) {
        Group& g = groups_[static_cast<size_t>(gi)];
        g.listed = false;
        if (!g.inUse || g.members.empty()) continue;  // it is listed again when it fills
        IndexEntry entry;
        if (IndexEntryFor(g, gi, entry)) {
            g.indexed = true;
            index_.push_back(entry);
        } else {
            Unindex(gi);
        }
    }
    std::sort(index_.begin(), index_.end(), [](const IndexEntry& a, const IndexEntry& b) {
        if (a.grandparent != b.grandparent) return std::less<const GameObject*>()(a.grandparent, b.grandparent);
        return a.low < b.low;
    });
    for (size_t i = 0; i < index_.size(); ++i) {
        if (i == 0 || index_[i].grandparent != index_[i - 1].grandparent) tiers_.push_back({i, i, 0});
        IndexTier& tier = tiers_.back();
        tier.end = i + 1;
        tier.tallest = std::max(tier.tallest, index_[i].high - index_[i].low);
    }
    indexBuilt_ = true;
}

void ColliderRegistry::CollectCandidates(const Vector3& center, float radius)
{
    if (!indexBuilt_ || listed_.size() > kMostListed) RebuildIndex();
    candidates_.clear();
    probes_.clear();
    const auto byLow = [](const IndexEntry& e, float y) { return e.low < y; };
    const auto lowAbove = [](float y, const IndexEntry& e) { return y < e.low; };
    for (const IndexTier& tier : tiers_) {
        auto from = index_.begin() + static_cast<std::ptrdiff_t>(tier.first);
        auto to = index_.begin() + static_cast<std::ptrdiff_t>(tier.end);
        // The grandparent is read through a group still indexed: its parent
        // is alive (members name it) and still under that grandparent (a
        // reparenting is noted). A tier with none left is passed by.
        const auto live = std::find_if(
            from, to, [this](const IndexEntry& e) { return groups_[static_cast<size_t>(e.group)].indexed; });
        if (live == to) continue;
        const GameObject* grandparent = groups_[static_cast<size_t>(live->group)].parent->parent();
        const Pose pose = WorldPoseOf(grandparent);
        const ProbeInParentOfParent probe = ProbeFor(pose, center, radius);
        probes_.push_back({grandparent, pose, probe});
        float low = -std::numeric_limits<float>::infinity();
        float high = std::numeric_limits<float>::infinity();
        if (probe.usable) {
            const float reach = probe.reach * 1.002f + 1e-3f;
            if (std::isfinite(probe.center.y - reach) && std::isfinite(probe.center.y + reach)) {
                low = probe.center.y - reach;
                high = probe.center.y + reach;
                from = std::lower_bound(from, to, low - tier.tallest, byLow);
                to = std::upper_bound(from, to, high, lowAbove);
            }
        }
        for (auto e = from; e != to; ++e)
            if (e->high >= low && groups_[static_cast<size_t>(e->group)].indexed) candidates_.push_back(e->group);
    }
    candidates_.insert(candidates_.end(), listed_.begin(), listed_.end());
    std::sort(candidates_.begin(), candidates_.end());
}

}  // namespace engine::physics_detail
