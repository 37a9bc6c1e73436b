/*
 * Builds small trees of GameObjects in the current scene and checks how parenting affects
 * placement, child counts, sibling order and lookup by path. Positions are compared with a small
 * tolerance, since they pass through scales and rotations. Destroyed objects leave the scene only
 * when a frame is run.
 */
#include <glm/gtc/epsilon.hpp>

#include "engine/core/component.h"
#include "support/engine_fixture.h"

using engine::GameObject;
using engine::Vector3;

namespace {

class Hierarchy : public testsupport::EngineTest {};

// True when each component differs by less than 0.0001.
bool Near(const Vector3& a, const Vector3& b) { return glm::all(glm::epsilonEqual(a, b, 1e-4f)); }

TEST_F(Hierarchy, SetParentKeepingTheWorldPlacement)
{
    GameObject* parent = GameObject::Create("p");
    parent->transform()->SetLocalPosition({10, 0, 0});
    parent->transform()->SetLocalScale({2, 2, 2});
    GameObject* child = GameObject::Create("c");
    child->transform()->SetLocalPosition({12, 4, 0});
    child->SetParent(parent, true);
    EXPECT_TRUE(Near(child->transform()->Position(), {12, 4, 0}));
    // The parent's offset is taken off and its scale divided out: (12 - 10) / 2 = 1 and 4 / 2 = 2.
    // The child's scale becomes 1 / 2 in the same way.
    EXPECT_TRUE(Near(child->transform()->LocalPosition(), {1, 2, 0}));
    EXPECT_TRUE(Near(child->transform()->LocalScale(), {0.5f, 0.5f, 0.5f}));
}

TEST_F(Hierarchy, SetParentKeepingTheLocalValues)
{
    GameObject* parent = GameObject::Create("p");
    parent->transform()->SetLocalPosition({10, 0, 0});
    parent->transform()->SetLocalRotation(engine::EulerDegrees(0, 90, 0));
    GameObject* child = GameObject::Create("c");
    child->transform()->SetLocalPosition({1, 0, 0});
    child->SetParent(parent, false);
    EXPECT_TRUE(Near(child->transform()->LocalPosition(), {1, 0, 0}));
    // A turn of 90 degrees about Y carries the local +X onto -Z, so (1, 0, 0) lands one unit along
    // -Z from the parent at x = 10.
    EXPECT_TRUE(Near(child->transform()->Position(), {10, 0, -1}));
}

TEST_F(Hierarchy, DetachBeforeDestroyRemovesTheChildFromCountsAtOnce)
{
    GameObject* parent = GameObject::Create("p");
    GameObject* a = GameObject::Create("a", parent);
    GameObject::Create("b", parent);
    engine::Destroy(a);
    EXPECT_EQ(parent->ChildCount(), 2);  // plain destroy waits for the frame end
    // Detaching takes effect at once, so code that counts children in the same frame no longer
    // sees this one.
    a->SetParent(nullptr);
    EXPECT_EQ(parent->ChildCount(), 1);
    EXPECT_EQ(parent->GetChild(0)->name(), "b");
    Frames(1);
    EXPECT_EQ(engine::Scene::Current().Find("a"), nullptr);
}

TEST_F(Hierarchy, SiblingOrderAndFindByPath)
{
    GameObject* root = GameObject::Create("Canvas");
    GameObject* a = GameObject::Create("a", root);
    GameObject* b = GameObject::Create("b", root);
    GameObject::Create("deep", b);
    a->transform()->SetAsLastSibling();
    // The order is now b, a.
    EXPECT_EQ(root->GetChild(1), a);
    EXPECT_EQ(a->SiblingIndex(), 1);
    // An index below zero is clamped to the first place.
    a->SetSiblingIndex(-5);
    EXPECT_EQ(a->SiblingIndex(), 0);
    EXPECT_NE(engine::Scene::Current().Find("Canvas/b/deep"), nullptr);
    EXPECT_EQ(engine::Scene::Current().Find("Canvas/x"), nullptr);
}

TEST_F(Hierarchy, ParentingUnderItsOwnChildIsRefused)
{
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b", a);
    a->SetParent(b);
    // The refused call changes nothing: a stays a root and b stays its child.
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(b->parent(), a);
}

TEST_F(Hierarchy, EulerAnglesRoundTrip)
{
    // The 200 must come back as 200, not as the equal turn of -160.
    const Vector3 angles{10, 200, 30};
    EXPECT_TRUE(Near(engine::ToEulerDegrees(engine::EulerDegrees(angles)), angles));
}

}  // namespace
