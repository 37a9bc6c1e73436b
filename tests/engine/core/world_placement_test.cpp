// The world placement each transform keeps must always be the one worked out
// afresh from the local values up the chain, bit for bit, whatever changed
// since it was last read: the transform itself, a parent, a grandparent, or
// which object is its parent.
#include <cstring>
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "support/engine_fixture.h"

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

namespace {

class WorldPlacement : public testsupport::EngineTest {};

// The same chain of local values on objects that have never been read.
GameObject* FreshCopy(const GameObject* object)
{
    // Copies the ancestors first, by calling itself up to the root. For a leaf under a middle
    // under a top it makes three new objects, so no placement kept by the originals can slip into
    // the result.
    GameObject* parent = object->parent() ? FreshCopy(object->parent()) : nullptr;
    GameObject* copy = GameObject::Create("fresh", parent);
    // Only local values are carried over; the world placement then has to be worked out from them
    // when the copy is first read.
    copy->transform()->SetLocalPosition(object->transform()->LocalPosition());
    copy->transform()->SetLocalRotation(object->transform()->LocalRotation());
    copy->transform()->SetLocalScale(object->transform()->LocalScale());
    return copy;
}

// Compares bytes, not numbers, so there is no tolerance for rounding and even 0 and -0 count as
// different. The kept placement must therefore come from the same arithmetic, in the same order,
// as a fresh one.
bool SameBits(const glm::mat4& a, const glm::mat4& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool SameBits(const Vector3& a, const Vector3& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Starts as top, then middle, then leaf, with other as a separate root. A case may relink them, so
// the names tell the starting places only.
struct Chain {
    GameObject* top;
    GameObject* middle;
    GameObject* leaf;
    GameObject* other;  // a second parent to move to
};

// One change, made after all four placements have been read; the text names the case in a failure
// message.
struct Case {
    const char* change;
    std::function<void(Chain&)> apply;
};

TEST_F(WorldPlacement, StaysTheFreshOneWhateverChanges)
{
    const std::vector<Case> cases = {
        {"nothing", [](Chain&) {}},
        {"the leaf moves",
            [](Chain& c) {
                c.leaf->transform()->SetLocalPosition({0.5f, -2, 3});
            }},
        {"the leaf grows",
            [](Chain& c) {
                c.leaf->transform()->SetLocalScale({2, 2, 2});
            }},
        {"the middle turns",
            [](Chain& c) { c.middle->transform()->SetLocalRotation(engine::EulerDegrees(10, 70, 5)); }},
        {"the middle turns about its axes",
            [](Chain& c) {
                c.middle->transform()->Rotate({0, 33, 0});
            }},
        {"the middle is placed in the world",
            [](Chain& c) {
                // Takes a world position although middle has a parent, so a local value has to be
                // derived from it. The fresh copy then shows whether that local value and the
                // world placement agree.
                c.middle->transform()->SetPosition({4, 4, 4});
            }},
        {"the top moves",
            [](Chain& c) {
                c.top->transform()->SetLocalPosition({-7, 1, 2});
            }},
        {"the top turns by angles",
            [](Chain& c) {
                c.top->transform()->SetLocalEulerAngles({0, -45, 0});
            }},
        {"the top shrinks",
            [](Chain& c) {
                c.top->transform()->SetLocalScale({0.25f, 0.25f, 0.25f});
            }},
        {"the leaf moves to another parent", [](Chain& c) { c.leaf->SetParent(c.other, false); }},
        {"the middle moves to another parent", [](Chain& c) { c.middle->SetParent(c.other, false); }},
        {"the leaf becomes a root", [](Chain& c) { c.leaf->SetParent(nullptr, false); }},
        {"the top gets a parent", [](Chain& c) { c.top->SetParent(c.other, false); }},
        {"the other parent moves after the move",
            [](Chain& c) {
                c.leaf->SetParent(c.other, false);
                (void)c.leaf->transform()->LocalToWorld();
                // The read before this made the leaf keep a placement worked out under its new
                // parent. This move has to reach it through the new link, not the one to middle.
                c.other->transform()->SetLocalPosition({9, 9, 9});
            }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.change);
        // Middle and leaf stay null at first because each needs its parent to exist when it is
        // created.
        Chain c{GameObject::Create("top"), nullptr, nullptr, GameObject::Create("other")};
        c.middle = GameObject::Create("middle", c.top);
        c.leaf = GameObject::Create("leaf", c.middle);
        // Offsets, turns and an uneven scale are mixed on purpose of the comparison: with identity
        // values, a level left out or multiplied in the wrong order would give the same bits.
        c.top->transform()->SetLocalPosition({1, 2, 3});
        c.top->transform()->SetLocalRotation(engine::EulerDegrees(0, 30, 0));
        c.middle->transform()->SetLocalPosition({0, -1.5f, 0});
        c.middle->transform()->SetLocalScale({1.4f, 1, 1.4f});
        c.leaf->transform()->SetLocalPosition({2, 0, 0.1f});
        c.other->transform()->SetLocalPosition({-3, 0, 0});
        c.other->transform()->SetLocalRotation(engine::EulerDegrees(0, 0, 20));
        // Read once, so that every transform in the chain keeps its placement.
        for (GameObject* o : {c.top, c.middle, c.leaf, c.other}) (void)o->transform()->LocalToWorld();

        // Must follow the reads above. Without them nothing would be kept yet, and a placement
        // that failed to notice the change could not show up.
        test.apply(c);

        // All four are checked, not just the one that changed, because a change has to reach
        // everything below it and leave the others right.
        for (GameObject* o : {c.top, c.middle, c.leaf, c.other}) {
            // Made after the change, so it follows the parents and local values as they are now.
            const GameObject* fresh = FreshCopy(o);
            EXPECT_TRUE(SameBits(o->transform()->LocalToWorld(), fresh->transform()->LocalToWorld())) << o->name();
            EXPECT_TRUE(SameBits(o->transform()->Position(), fresh->transform()->Position())) << o->name();
            EXPECT_TRUE(
                SameBits(o->transform()->TransformPoint({1, 1, 1}), fresh->transform()->TransformPoint({1, 1, 1})))
                << o->name();
        }
    }
}

}  // namespace
