// What a sphere query finds: colliders where their objects are now, only enabled ones, with their tags.
#include <functional>
#include <gmock/gmock.h>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "physics_fixture.h"

using engine::GameObject;
using engine::Vector3;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

namespace {

// Checks sphere queries against colliders that are moved, scaled, reparented, switched off or
// filtered. No physics step runs between a change and the query after it, so the query itself has
// to pick up the change. The tests build small scenes with Box or AddComponent and mostly ask
// Touching, which turns the hits of OverlapSphere into object names; two tests call OverlapSphere
// directly to look at the result vector or the tag. Touching uses a radius of 0.1 unless told
// otherwise, so the distances in the expectations count from 0.1 around the point asked.
class ColliderQuery : public testsupport::PhysicsTest {};

TEST_F(ColliderQuery, FindsEveryColliderTouchingTheSphereAndNothingElse)
{
    Box("near", {0, 0, 0});
    Box("touching edge", {1.05f, 0, 0});  // its face is 0.55 from the centre
    Box("far", {5, 0, 0});
    EXPECT_THAT(Touching({0, 0, 0}, 0.6f), UnorderedElementsAre("near", "touching edge"));
    // The boxes end at y = 0.5 and this sphere reaches down only to 2.4.
    EXPECT_THAT(Touching({0, 3, 0}, 0.6f), IsEmpty());
}

TEST_F(ColliderQuery, SphereBoxAndHullShapesAreMeasuredExactly)
{
    GameObject* ball = GameObject::Create("ball");
    ball->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
    GameObject* wedge = GameObject::Create("wedge");
    wedge->transform()->SetLocalPosition({10, 0, 0});
    // A tetrahedron with its slanted face towards +x+y+z.
    wedge->AddComponent<engine::ConvexHullCollider>()->SetPoints({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}});

    // The ball's surface is at x = 0.5. A query at 0.55 reaches back to 0.45 and overlaps it; one
    // at 0.65 stops at 0.55 and misses by 0.05.
    EXPECT_THAT(Touching({0.55f, 0, 0}, 0.1f), ElementsAre("ball"));
    EXPECT_THAT(Touching({0.65f, 0, 0}, 0.1f), IsEmpty());
    // In the wedge's own space the point is (0.2, 0.2, 0.2). Its sum of 0.6 lies under the slanted
    // plane x + y + z = 1, and it is at least 0.2 from every face, so the 0.01 sphere touches no
    // surface. It is found only if the hull counts as solid.
    EXPECT_THAT(Touching({10.2f, 0.2f, 0.2f}, 0.01f), ElementsAre("wedge"));  // inside
    // Just off the slanted face, then just beyond the sphere's reach of it.
    const Vector3 faceCentre = Vector3(10, 0, 0) + Vector3(1.0f / 3);
    // The slanted face lies in the plane x + y + z = 1, whose unit normal is this one, so the
    // offsets below are true distances from the face.
    const Vector3 normal = glm::normalize(Vector3(1));
    EXPECT_THAT(Touching(faceCentre + normal * 0.09f, 0.1f), ElementsAre("wedge"));
    // The point is about 0.4 along each local axis, still well inside the wedge's bounding box.
    // Only a test against the real face, 0.11 away from a sphere of 0.1, gives a miss.
    EXPECT_THAT(Touching(faceCentre + normal * 0.11f, 0.1f), IsEmpty());
}

TEST_F(ColliderQuery, ColliderFollowsAMovedParentBeforeTheNextQuery)
{
    GameObject* tower = GameObject::Create("tower");
    Box("segment", {2, 0, 0}, tower, {0.5f, 0.5f, 0.5f});
    EXPECT_THAT(Touching({2, 0, 0}), ElementsAre("segment"));

    // The query above has already found the segment at its old place, so this also shows that a
    // position used once is not kept after an ancestor moves.
    tower->transform()->SetLocalPosition({0, 3, 0});
    EXPECT_THAT(Touching({2, 0, 0}), IsEmpty());
    EXPECT_THAT(Touching({2, 3, 0}), ElementsAre("segment"));
}

TEST_F(ColliderQuery, ColliderFollowsARotatedParentWithoutAPhysicsStep)
{
    GameObject* tower = GameObject::Create("tower");
    GameObject* platform = GameObject::Create("platform", tower);
    platform->transform()->SetLocalPosition({0, 1, 0});
    Box("segment", {2, 0, 0}, platform, {0.5f, 0.5f, 0.5f});

    // The tower is two levels above the collider, so the turn has to reach it through the
    // platform. The platform sits on the tower's axis and stays at y = 1, while the segment goes
    // from (2, 1, 0) to (0, 1, -2).
    tower->transform()->SetLocalRotation(engine::EulerDegrees(0, 90, 0));  // +x turns to -z
    EXPECT_THAT(Touching({2, 1, 0}), IsEmpty());
    EXPECT_THAT(Touching({0, 1, -2}), ElementsAre("segment"));

    // The rotation is set, not added to the 90 degrees before it: the segment ends at -x, where a
    // sum of 270 degrees would put it at +z.
    tower->transform()->SetLocalRotation(engine::EulerDegrees(0, 180, 0));
    EXPECT_THAT(Touching({-2, 1, 0}), ElementsAre("segment"));
}

// A tower of stacked rings as the game builds it. Queries leave out the
// rings they plainly miss in the tower's own space, yet a segment must be
// found just where the tower's turn and scale and its own ring's moves put it.
TEST_F(ColliderQuery, StackedRingsAreFoundWhereverTheTowerAndTheirRingPutThem)
{
    GameObject* tower = GameObject::Create("tower");
    std::vector<GameObject*> rings;
    for (int i = 0; i < 8; ++i) {
        rings.push_back(GameObject::Create("ring" + std::to_string(i), tower));
        // Rings are one unit apart and their segments 0.2 high, which leaves gaps of 0.8. The
        // small spheres below therefore reach one ring at most.
        rings.back()->transform()->SetLocalPosition({0, -1.0f * static_cast<float>(i), 0});
        rings.back()->transform()->SetLocalRotation(engine::EulerDegrees(0, 30.0f * static_cast<float>(i), 0));
        Box("segment" + std::to_string(i), {2, 0, 0}, rings.back(), {1, 0.2f, 1});
    }
    struct Case {
        float towerTurn, towerScale, ringY, ringTurn;
    };
    // Ring 3 starts at y = -3. The heights -3.5 and -2.6 take it off the even spacing, so its
    // place cannot be worked out from its index. Every case sets all four values, so none depends
    // on the one before.
    const Case cases[] = {{0, 1, -3, 90}, {45, 1, -3, 90}, {90, 2, -3, 90}, {90, 2, -3.5f, 90}, {200, 0.5f, -3.5f, 10},
        {200, 0.5f, -2.6f, 10}};
    for (const Case& c : cases) {
        tower->transform()->SetLocalRotation(engine::EulerDegrees(0, c.towerTurn, 0));
        tower->transform()->SetLocalScale(Vector3(c.towerScale));
        rings[3]->transform()->SetLocalPosition({0, c.ringY, 0});
        rings[3]->transform()->SetLocalRotation(engine::EulerDegrees(0, c.ringTurn, 0));
        // Just above the middle of segment 3's top face: 0.05 world units clear of it.
        const GameObject* segment = rings[3]->transform()->GetChild(0)->gameObject();
        // Half the segment's height is 0.1 and grows with the tower's scale. For the last case the
        // centre is at y = -2.6 * 0.5 = -1.3, the top at -1.25 and this point at -1.2: a radius of
        // 0.06 reaches -1.26 and touches, 0.04 reaches -1.24 and does not.
        const Vector3 above = segment->transform()->Position() + Vector3(0, 0.1f * c.towerScale + 0.05f, 0);
        // ElementsAre allows exactly one hit, so the other seven rings must stay out of the result
        // as well.
        EXPECT_THAT(Touching(above, 0.06f), ElementsAre("segment3")) << c.towerTurn << " " << c.ringY;
        EXPECT_THAT(Touching(above, 0.04f), IsEmpty()) << c.towerTurn << " " << c.ringY;
    }
}

// Queries pass by the rings far above and below the probe without looking at
// them; whatever moves a ring, its tower or its segment, the next query must
// still find every segment where it now is, even a hair's breadth away.
TEST_F(ColliderQuery, EveryRingIsFoundWhereverItsMovesTakeItAmongRingsTheQueriesPassBy)
{
    GameObject* tower = GameObject::Create("tower");
    GameObject* otherTower = GameObject::Create("other tower");
    otherTower->transform()->SetLocalPosition({0, -20, 0});
    std::vector<GameObject*> rings;
    std::vector<GameObject*> segments;
    const auto spawn = [&](float y) {
        const int i = static_cast<int>(rings.size());
        rings.push_back(GameObject::Create("ring" + std::to_string(i), tower));
        rings.back()->transform()->SetLocalPosition({0, y, 0});
        rings.back()->transform()->SetLocalRotation(engine::EulerDegrees(0, 30.0f * static_cast<float>(i), 0));
        segments.push_back(Box("segment" + std::to_string(i), {2, 0, 0}, rings.back(), {1, 0.2f, 1})->gameObject());
    };
    for (int i = 0; i < 12; ++i) spawn(-1.0f * static_cast<float>(i));

    struct Move {
        const char* what;
        std::function<void()> apply;
    };
    const Move moves[] = {
        {"nothing yet", [] {}},
        {"a ring's local height",
            [&] {
                rings[9]->transform()->SetLocalPosition({0, -3.5f, 0});
            }},
        {"a ring's world height",
            [&] {
                rings[2]->transform()->SetPosition({0, -10.5f, 0});
            }},
        {"a ring tilted", [&] { rings[5]->transform()->SetLocalRotation(engine::EulerDegrees(90, 0, 0)); }},
        {"a ring turned",
            [&] {
                rings[1]->transform()->Rotate({0, 100, 0});
            }},
        {"a ring scaled", [&] { rings[6]->transform()->SetLocalScale(Vector3(2)); }},
        {"a ring stretched",
            [&] {
                rings[7]->transform()->SetLocalScale({1.4f, 1, 1.4f});
            }},
        {"a ring back from its stretch", [&] { rings[7]->transform()->SetLocalScale(Vector3(1)); }},
        {"the tower turned and shrunk",
            [&] {
                tower->transform()->SetLocalRotation(engine::EulerDegrees(0, 45, 0));
                tower->transform()->SetLocalScale(Vector3(0.5f));
            }},
        {"the tower stretched",
            [&] {
                tower->transform()->SetLocalScale({1, 2, 1});
            }},
        {"the tower as it was", [&] { tower->transform()->SetLocalScale(Vector3(1)); }},
        {"a ring moved to another tower", [&] { rings[4]->SetParent(otherTower, false); }},
        {"a ring taken out keeping its place", [&] { rings[3]->SetParent(nullptr, true); }},
        {"a ring put back under the tower", [&] { rings[3]->SetParent(tower, false); }},
        {"a segment switched off, moved and on again",
            [&] {
                auto* box = segments[8]->GetComponent<engine::BoxCollider>();
                box->SetEnabled(false);
                segments[8]->transform()->SetLocalPosition({2, 5.5f, 0});
                box->SetEnabled(true);
            }},
        {"a segment moved in its ring",
            [&] {
                segments[11]->transform()->SetLocalPosition({1, -4, 1});
            }},
        {"a ring gone and two new ones",
            [&] {
                engine::Destroy(rings[10]);
                rings[10] = nullptr;
                segments[10] = nullptr;
                spawn(-2.5f);
                spawn(3.5f);
            }},
        {"a ring's height in the other tower",
            [&] {
                rings[4]->transform()->SetLocalPosition({0, 7, 0});
            }},
    };
    int step = 0;
    for (const Move& move : moves) {
        move.apply();
        if (++step % 2 == 0) PhysicsSteps(1);  // some moves are taken in by a physics step first
        for (const GameObject* segment : segments) {
            if (!segment) continue;
            const engine::Transform* t = segment->transform();
            const Vector3 up = glm::normalize(t->Rotation() * Vector3(0, 1, 0));
            // The middle of the segment, and just clear of its top face.
            EXPECT_THAT(Touching(t->Position(), 0.05f), Contains(segment->name())) << move.what;
            const Vector3 towerScale = tower->transform()->LocalScale();
            if (towerScale.x != towerScale.y) continue;  // a stretched tower skews a tilted ring's faces
            EXPECT_THAT(Touching(t->TransformPoint({0, 0.1f, 0}) + 0.05f * up, 0.06f), Contains(segment->name()))
                << move.what;
            EXPECT_THAT(Touching(t->TransformPoint({0, 0.1f, 0}) + 0.05f * up, 0.04f),
                ::testing::Not(Contains(segment->name())))
                << move.what;
        }
    }
}

TEST_F(ColliderQuery, HullFollowsARotatedAndScaledPlatform)
{
    // A ring sector along +x, as the tower's segments are built.
    GameObject* platform = GameObject::Create("platform");
    GameObject* part = GameObject::Create("part", platform);
    // The hull runs from x = 1 to 2 and widens from 0.2 to 0.4 either side of the axis, so the
    // object's origin lies outside its own collider.
    part->AddComponent<engine::ConvexHullCollider>()->SetPoints({{1, -0.1f, -0.2f}, {1, 0.1f, -0.2f}, {1, -0.1f, 0.2f},
        {1, 0.1f, 0.2f}, {2, -0.1f, -0.4f}, {2, 0.1f, -0.4f}, {2, -0.1f, 0.4f}, {2, 0.1f, 0.4f}});
    EXPECT_THAT(Touching({1.5f, 0, 0}), ElementsAre("part"));

    platform->transform()->SetLocalRotation(engine::EulerDegrees(0, -90, 0));  // +x turns to +z
    // Turn and scale together carry the span 1 .. 2 on x to 2 .. 4 on z. The query at z = 3 is in
    // the middle of it; the one at 4.15 reaches back to 4.05, just past the outer face.
    platform->transform()->SetLocalScale({2, 2, 2});
    EXPECT_THAT(Touching({1.5f, 0, 0}), IsEmpty());
    EXPECT_THAT(Touching({0, 0, 3}), ElementsAre("part"));
    EXPECT_THAT(Touching({0, 0, 4.15f}), IsEmpty());
}

TEST_F(ColliderQuery, ColliderFollowsItsOwnObjectAndItsScale)
{
    engine::BoxCollider* box = Box("box", {0, 0, 0});
    box->transform()->SetLocalPosition({4, 0, 0});
    EXPECT_THAT(Touching({0, 0, 0}), IsEmpty());
    EXPECT_THAT(Touching({4, 0, 0}), ElementsAre("box"));

    box->transform()->SetLocalScale({4, 1, 1});  // now reaches x = 2 .. 6
    EXPECT_THAT(Touching({2.05f, 0, 0}), ElementsAre("box"));
    // The box was centred on x = 4; one local unit times the scale of 4 puts the centre at 8, so
    // it now covers 6 .. 10. That leaves 2.05 free and takes in 9.9.
    box->SetCenter({1, 0, 0});  // centre in local units: moves by 4 in the world
    EXPECT_THAT(Touching({2.05f, 0, 0}), IsEmpty());
    EXPECT_THAT(Touching({9.9f, 0, 0}), ElementsAre("box"));
}

TEST_F(ColliderQuery, EveryWayOfMovingTheObjectIsSeenByTheNextQuery)
{
    struct Move {
        const char* how;
        // A plain function pointer is enough because the lambdas in the table capture nothing;
        // what they need comes in as arguments.
        void (*apply)(engine::Transform& t, GameObject* elsewhere);
        Vector3 after;  // where the box's centre is then (it starts at x = 2)
    };
    const Move moves[] = {
        {"local position",
            [](engine::Transform& t, GameObject*) {
                t.SetLocalPosition({4, 0, 0});
            },
            {6, 0, 0}},
        {"world position",
            [](engine::Transform& t, GameObject*) {
                // The holder stays at the origin, so the world position equals the local one and
                // the result is the same as in the case above.
                t.SetPosition({4, 0, 0});
            },
            {6, 0, 0}},
        {"local rotation",
            [](engine::Transform& t, GameObject*) { t.SetLocalRotation(engine::EulerDegrees(0, 180, 0)); }, {-2, 0, 0}},
        {"world rotation", [](engine::Transform& t, GameObject*) { t.SetRotation(engine::EulerDegrees(0, 180, 0)); },
            {-2, 0, 0}},
        {"euler angles",
            [](engine::Transform& t, GameObject*) {
                t.SetLocalEulerAngles({0, 180, 0});
            },
            {-2, 0, 0}},
        {"turn",
            [](engine::Transform& t, GameObject*) {
                t.Rotate({0, 180, 0});
            },
            {-2, 0, 0}},
        {"scale",
            [](engine::Transform& t, GameObject*) {
                // The scale also stretches the collider's offset: 2 * 3 = 6. The box then covers
                // 4.5 .. 7.5 and no longer reaches its old centre at 2.
                t.SetLocalScale({3, 1, 1});
            },
            {6, 0, 0}},
        {"new parent", [](engine::Transform& t, GameObject* elsewhere) { t.gameObject()->SetParent(elsewhere, false); },
            {12, 0, 0}},
    };
    for (const Move& move : moves) {
        SCOPED_TRACE(move.how);
        // Without this the box of the previous case would still be there, and cases that end at
        // the same point, such as the first two, would find two boxes.
        engine::Scene::Current().Clear();
        GameObject* elsewhere = GameObject::Create("elsewhere");
        elsewhere->transform()->SetLocalPosition({10, 0, 0});
        engine::BoxCollider* box = Box("box", {0, 0, 0}, GameObject::Create("holder"));
        // The offset makes turns visible. A box centred on its object would cover the same space
        // after 180 degrees, but this one swings from x = 2 to x = -2.
        box->SetCenter({2, 0, 0});
        // Besides checking the start, this makes a query see the box before it moves, so a place
        // remembered from here would show up in the checks below.
        ASSERT_THAT(Touching({2, 0, 0}), ElementsAre("box"));
        move.apply(*box->transform(), elsewhere);
        EXPECT_THAT(Touching({2, 0, 0}), IsEmpty());
        EXPECT_THAT(Touching(move.after), ElementsAre("box"));
    }
}

TEST_F(ColliderQuery, StretchedParentStretchesItsChildrenColliders)
{
    GameObject* platform = GameObject::Create("platform");
    Box("segment", {1, 0, 0}, platform, {0.2f, 0.2f, 0.2f});
    EXPECT_THAT(Touching({1.4f, 0, 0}), IsEmpty());
    // The scale moves the segment as well as widening it: its centre goes from x = 1 to 1.4 and
    // its span from 0.9 .. 1.1 to 1.26 .. 1.54.
    platform->transform()->SetLocalScale({1.4f, 1, 1.4f});  // the obstacle pulse
    EXPECT_THAT(Touching({1.4f, 0, 0}), ElementsAre("segment"));
}

TEST_F(ColliderQuery, ReparentedColliderFollowsItsNewParent)
{
    GameObject* left = GameObject::Create("left");
    left->transform()->SetLocalPosition({-5, 0, 0});
    GameObject* right = GameObject::Create("right");
    right->transform()->SetLocalPosition({5, 0, 0});
    engine::BoxCollider* box = Box("box", {0, 0, 0}, left);
    EXPECT_THAT(Touching({-5, 0, 0}), ElementsAre("box"));

    // With false the box keeps its local position, zero, and so lands on the new parent's origin
    // instead of staying at x = -5.
    box->gameObject()->SetParent(right, false);
    EXPECT_THAT(Touching({-5, 0, 0}), IsEmpty());
    EXPECT_THAT(Touching({5, 0, 0}), ElementsAre("box"));
}

TEST_F(ColliderQuery, DisabledColliderAndInactiveObjectAreNotFound)
{
    engine::BoxCollider* box = Box("box", {0, 0, 0});
    GameObject* parent = GameObject::Create("parent");
    Box("child", {0, 0, 0}, parent);
    EXPECT_THAT(Touching({0, 0, 0}), UnorderedElementsAre("box", "child"));

    box->SetEnabled(false);
    // The child's own collider and object stay switched on; an inactive parent alone has to hide
    // it. The box next to it is hidden the other way, through its collider, and the two are then
    // brought back one at a time.
    parent->SetActive(false);
    EXPECT_THAT(Touching({0, 0, 0}), IsEmpty());

    box->SetEnabled(true);
    EXPECT_THAT(Touching({0, 0, 0}), ElementsAre("box"));
    parent->SetActive(true);
    EXPECT_THAT(Touching({0, 0, 0}), UnorderedElementsAre("box", "child"));
}

TEST_F(ColliderQuery, ColliderAddedToAnInactiveObjectWaitsForItsActivation)
{
    GameObject* hidden = GameObject::Create("hidden");
    hidden->SetActive(false);
    // The collider is added while its object is already inactive, so adding it must not enter it
    // into queries; SetActive(true) has to do that later.
    hidden->AddComponent<engine::SphereCollider>();
    EXPECT_THAT(Touching({0, 0, 0}), IsEmpty());
    hidden->SetActive(true);
    EXPECT_THAT(Touching({0, 0, 0}), ElementsAre("hidden"));
}

TEST_F(ColliderQuery, TagIsReadFromTheObjectAtQueryTime)
{
    engine::BoxCollider* segment = Box("segment", {0, 0, 0});
    std::vector<engine::Collider*> hits;
    engine::Physics::OverlapSphere({0, 0, 0}, 0.1f, hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0]->tag(), "Untagged");

    // The tag changes after the first query and the collider is not touched, so a tag copied when
    // the collider was made would still read "Untagged" below.
    segment->gameObject()->SetTag("Obstacle");
    engine::Physics::OverlapSphere({0, 0, 0}, 0.1f, hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_TRUE(hits[0]->CompareTag("Obstacle"));
}

TEST_F(ColliderQuery, LayerMaskSelectsByTheObjectsLayer)
{
    Box("default", {0, 0, 0});
    Box("actors", {0, 0, 0})->gameObject()->SetLayer(8);
    EXPECT_THAT(Touching({0, 0, 0}), UnorderedElementsAre("default", "actors"));
    // The mask has one bit per layer: layer 8 is selected by 1 << 8 = 256, and an object whose
    // layer was not set answers to bit 0. A mask of 0 selects nothing.
    EXPECT_THAT(Touching({0, 0, 0}, 0.1f, 1u << 8), ElementsAre("actors"));
    EXPECT_THAT(Touching({0, 0, 0}, 0.1f, 1u << 0), ElementsAre("default"));
    EXPECT_THAT(Touching({0, 0, 0}, 0.1f, 0), IsEmpty());
}

TEST_F(ColliderQuery, TriggersCountUnlessQueriesAreToldOtherwise)
{
    Box("trigger", {0, 0, 0})->SetIsTrigger(true);
    EXPECT_THAT(Touching({0, 0, 0}), ElementsAre("trigger"));
    // This is a setting of Physics as a whole, not an argument of one query, so it holds for the
    // queries that follow.
    engine::Physics::SetQueriesHitTriggers(false);
    EXPECT_THAT(Touching({0, 0, 0}), IsEmpty());
}

TEST_F(ColliderQuery, QueryReplacesTheCallersResults)
{
    Box("box", {0, 0, 0});
    std::vector<engine::Collider*> hits;
    EXPECT_EQ(engine::Physics::OverlapSphere({0, 0, 0}, 0.1f, hits), 1);
    // The same vector goes in again while it still holds the first hit. The count must stay 1, and
    // the miss below must leave the vector empty, not holding an old pointer.
    EXPECT_EQ(engine::Physics::OverlapSphere({0, 0, 0}, 0.1f, hits), 1);
    EXPECT_EQ(engine::Physics::OverlapSphere({9, 0, 0}, 0.1f, hits), 0);
    EXPECT_TRUE(hits.empty());
}

}  // namespace
