/*
 * Checks where rectangles end up on the canvas for given anchors, pivots, sizes, scales and
 * rotations. Positions are set with y upwards from the anchors, but results are read in canvas
 * points with y downwards from the top left corner, so vertical signs flip between input and
 * expectation. The expected numbers follow from the 720 x 1280 canvas, whose centre is (360, 640).
 */
#include "engine/ui/ui_find.h"
#include "ui_fixture.h"

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

namespace {

class RectLayout : public uitest::UITest {};

// Compares with a small tolerance, since anchors and scaling go through float arithmetic.
void ExpectNear(Vector2 actual, Vector2 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

TEST_F(RectLayout, CentredAnchorsPlaceTheLocalPositionFromTheParentCentre)
{
    engine::Image* toast = AddImage(canvasObject, "toast", {10, -280}, {200, 100});
    RectTransform* rt = toast->rectTransform();
    ExpectNear(rt->CanvasCenter(), {370, 920});  // 280 below the middle: y grows downwards in canvas points
    // Corner 0 is the bottom left, 1 the top left and 2 the top right. Around the centre (370,
    // 920) the half size is 100 x 50.
    const auto corners = rt->CanvasCorners();
    ExpectNear(corners[0], {270, 970});  // bottom left
    ExpectNear(corners[2], {470, 870});  // top right
    EXPECT_EQ(rt->anchoredPosition(), Vector2(10, -280));
    // The transform's local position keeps y upwards, unlike the canvas points above.
    EXPECT_EQ(toast->transform()->LocalPosition().y, -280);
}

TEST_F(RectLayout, AnchorsAndPivotPlaceTheRectangle)
{
    struct Case {
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, position;
        Vector2 topLeft, size;
    };
    // The size is the anchor box plus the size delta: 720 - 40 = 680 and 1280 - 40 = 1240 for the
    // first case. In the third, the bottom edge is 10 above 1280, at 1270, so the top is at 1220.
    const Case cases[] = {
        // stretched with a 20 margin
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -40}, {0, 0}, {20, 20}, {680, 1240}},
        // pinned to the top left corner
        {{0, 1}, {0, 1}, {0, 1}, {100, 50}, {20, -30}, {20, 30}, {100, 50}},
        // pinned to the bottom right corner
        {{1, 0}, {1, 0}, {1, 0}, {100, 50}, {-10, 10}, {610, 1220}, {100, 50}},
        // a bar across the top, 80 high
        {{0, 1}, {1, 1}, {0.5f, 1}, {0, 80}, {0, 0}, {0, 0}, {720, 80}},
    };
    for (const Case& c : cases) {
        // A new box for each case, so no anchor or pivot carries over from the one before.
        GameObject* o = GameObject::Create("box", canvasObject);
        RectTransform* rt = RectTransform::Of(o);
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.sizeDelta);
        rt->SetAnchoredPosition(c.position);
        ExpectNear(rt->CanvasCorners()[1], c.topLeft);
        ExpectNear(rt->rect().size(), c.size);
    }
}

TEST_F(RectLayout, TransformScaleAndRotationMoveTheCorners)
{
    engine::Image* panel = AddImage(canvasObject, "panel", {0, 0}, {200, 100});
    engine::Image* child = AddImage(panel->gameObject(), "child", {50, 0}, {20, 20});
    panel->transform()->SetLocalScale({2, 2, 1});
    // The parent's scale also stretches the child's offset: 360 + 2 x 50 = 460.
    ExpectNear(child->rectTransform()->CanvasCenter(), {460, 640});
    EXPECT_TRUE(panel->rectTransform()->ContainsCanvasPoint({360 + 190, 640}));

    // The scale goes back to 1 first, so that the rotation is tested alone.
    panel->transform()->SetLocalScale({1, 1, 1});
    panel->transform()->SetLocalEulerAngles({0, 0, 90});
    // Turned by 90 degrees, the 200 x 100 panel reaches 100 up and down but 50 sideways, so 90
    // below the centre is inside and 90 to the right is outside.
    EXPECT_TRUE(panel->rectTransform()->ContainsCanvasPoint({360, 640 + 90}));
    EXPECT_FALSE(panel->rectTransform()->ContainsCanvasPoint({360 + 90, 640}));
}

TEST_F(RectLayout, StretchedChildrenFollowTheScreen)
{
    GameObject* bg = GameObject::Create("bg", canvasObject);
    RectTransform::Of(bg)->Stretch();
    engine::Screen::SetSize(1080, 2340);
    // The scale is 1080 / 720 = 1.5, so the canvas is 2340 / 1.5 = 1560 high.
    ExpectNear(RectTransform::Of(bg)->rect().size(), {720, 1560});
}

TEST_F(RectLayout, SizeWithCurrentAnchorsAccountsForTheAnchorBox)
{
    GameObject* o = GameObject::Create("half", canvasObject);
    RectTransform* rt = RectTransform::Of(o);
    rt->SetAnchors({0, 0}, {0.5f, 1});
    rt->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, 300);
    EXPECT_NEAR(rt->rect().width, 300, 1e-3f);
    // The anchors span half the canvas, 360 wide, so a width of 300 needs a delta of 300 - 360 =
    // -60.
    EXPECT_NEAR(rt->sizeDelta().x, -60, 1e-3f);
}

TEST_F(RectLayout, AnObjectWithoutARectangleFillsItsParent)
{
    engine::Image* panel = AddImage(canvasObject, "panel", {100, 0}, {200, 100});
    GameObject* holder = GameObject::Create("holder", panel->gameObject());
    GameObject* probe = GameObject::Create("probe", holder);
    // Neither "holder" nor "probe" has a rectangle, so the centre comes from the panel two levels
    // up: 360 + 100 = 460.
    ExpectNear(engine::CanvasCenterOf(*probe), {460, 640});
}

}  // namespace
