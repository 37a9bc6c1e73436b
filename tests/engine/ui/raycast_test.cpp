/*
 * Checks which objects a touch reaches and in what order, by comparing the joined names of the
 * hits with an expected string. Order comes first from the canvas sorting order, then from the
 * place in the scene tree. Whether an object is hit at all depends on its active and enabled
 * state, its touch flag, its canvas groups and its scaled area. Most tests probe (360, 640), the
 * middle of the 720 x 1280 canvas.
 */
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic_raycaster.h"
#include "ui_fixture.h"

using engine::GameObject;
using engine::Vector2;

namespace {

class Raycast : public uitest::UITest {
protected:
    // Names of everything hit at a canvas point, topmost first.
    static std::string HitsAt(Vector2 point)
    {
        // Stays empty when nothing is hit, so one string comparison checks the names, the order
        // and the absence of further hits.
        std::string names;
        for (const engine::RaycastResult& r : engine::RaycastAll(point)) {
            if (!names.empty()) names += ",";
            names += r.gameObject->name();
        }
        return names;
    }
};

TEST_F(Raycast, LaterSiblingsAndChildrenAreOnTop)
{
    engine::Image* back = AddImage(canvasObject, "back", {0, 0}, {400, 400});
    AddImage(back->gameObject(), "backChild", {0, 0}, {100, 100});
    AddImage(canvasObject, "front", {100, 0}, {400, 400});
    EXPECT_EQ(HitsAt({360, 640}), "front,backChild,back");
    // "back" spans x 160 to 560 and "front" 260 to 660, so at 200 just "back" is below the point.
    EXPECT_EQ(HitsAt({200, 640}), "back");
    // Moving an object takes its subtree along, so "backChild" also rises above "front".
    back->transform()->SetAsLastSibling();
    EXPECT_EQ(HitsAt({360, 640}), "backChild,back,front");
}

TEST_F(Raycast, HigherSortingOrderCanvasIsOnTopWhateverTheSceneOrder)
{
    GameObject* popupRoot = GameObject::Create("Popups");
    auto* popups = popupRoot->AddComponent<engine::Canvas>();
    AddImage(popupRoot, "popup", {0, 0}, {100, 100});
    AddImage(canvasObject, "page", {0, 0}, {100, 100});
    EXPECT_EQ(HitsAt({360, 640}), "popup,page");  // equal orders: the later canvas in the scene
    popups->SetSortingOrder(-1);
    EXPECT_EQ(HitsAt({360, 640}), "page,popup");
    popups->SetSortingOrder(5);
    EXPECT_EQ(HitsAt({360, 640}), "popup,page");
    // The render order is the canvas's place in the drawing sequence, counted from 0, and not its
    // sorting order of 5.
    EXPECT_EQ(popups->renderOrder(), 1);
}

// The root canvases' names, first drawn first.
std::string RootCanvasNames()
{
    std::string names;
    for (const engine::Canvas* c : engine::Canvas::RootCanvases()) {
        if (!names.empty()) names += ",";
        names += c->gameObject()->name();
    }
    return names;
}

TEST_F(Raycast, RootCanvasesAreTheOutermostLiveOnesInSceneOrder)
{
    GameObject* holder = GameObject::Create("holder");
    GameObject* dialogs = GameObject::Create("dialogs", holder);
    dialogs->AddComponent<engine::Canvas>();
    GameObject::Create("nested", dialogs)->AddComponent<engine::Canvas>();
    GameObject::Create("off")->AddComponent<engine::Canvas>()->SetEnabled(false);
    GameObject* hidden = GameObject::Create("hidden");
    hidden->AddComponent<engine::Canvas>();
    hidden->SetActive(false);
    GameObject* copy = engine::Instantiate(*dialogs, nullptr);
    copy->SetName("copy");
    GameObject* gone = GameObject::Create("gone");
    gone->AddComponent<engine::Canvas>();
    // "dialogs" counts although it has a parent, because "holder" has no canvas. "nested" and its
    // clone sit below another live canvas, "off" is disabled and "hidden" is inactive, so all four
    // are left out.
    EXPECT_EQ(RootCanvasNames(), "Canvas,dialogs,copy,gone");

    engine::Destroy(gone);
    // Runs a frame after Destroy so that the removal has taken effect when the list is read.
    Frames(1);
    holder->transform()->SetAsFirstSibling();
    EXPECT_EQ(RootCanvasNames(), "dialogs,Canvas,copy");
    dialogs->GetComponent<engine::Canvas>()->SetEnabled(false);  // its nested canvas is a root now
    hidden->SetActive(true);
    // "nested" takes the place of "dialogs" in the tree. The clone's own canvas is still enabled,
    // so its nested one does not become a root.
    EXPECT_EQ(RootCanvasNames(), "nested,Canvas,hidden,copy");
    canvas->SetSortingOrder(-1);
    // The sorting order goes before the scene order: -1 draws first, and the others keep their
    // order among themselves.
    EXPECT_EQ(RootCanvasNames(), "Canvas,nested,hidden,copy");
}

TEST_F(Raycast, OnlyActiveEnabledTouchTargetsCount)
{
    AddImage(canvasObject, "bottom", {0, 0}, {300, 300});
    AddImage(canvasObject, "label", {0, 0}, {300, 300})->SetRaycastTarget(false);
    AddImage(canvasObject, "hidden", {0, 0}, {300, 300})->gameObject()->SetActive(false);
    AddImage(canvasObject, "off", {0, 0}, {300, 300})->SetEnabled(false);
    // A scale of 0 in x leaves no width to touch, though the object is active and enabled.
    AddImage(canvasObject, "squashed", {0, 0}, {300, 300})->transform()->SetLocalScale({0, 1, 1});
    engine::Image* clear = AddImage(canvasObject, "clear", {0, 0}, {300, 300});
    clear->SetColor(engine::Color::Clear());  // a transparent background still catches touches
    EXPECT_EQ(HitsAt({360, 640}), "clear,bottom");
}

TEST_F(Raycast, CanvasGroupThatDoesNotBlockLetsTouchesFallThrough)
{
    AddImage(canvasObject, "page", {0, 0}, {600, 600});
    GameObject* toast = GameObject::Create("toast", canvasObject);
    auto* group = toast->AddComponent<engine::CanvasGroup>();
    AddImage(toast, "toastBg", {0, 0}, {200, 100});
    engine::Image* own = AddImage(toast, "ownGroup", {0, 0}, {50, 50});
    auto* ownGroup = own->gameObject()->AddComponent<engine::CanvasGroup>();
    EXPECT_EQ(HitsAt({360, 640}), "ownGroup,toastBg,page");

    // The inner group still blocks by itself, but it also obeys its parent, so both toast images
    // let the touch through.
    group->SetBlocksRaycasts(false);
    EXPECT_EQ(HitsAt({360, 640}), "page");
    // Cuts just "ownGroup" loose from the toast's group; "toastBg" stays out of reach.
    ownGroup->SetIgnoreParentGroups(true);
    EXPECT_EQ(HitsAt({360, 640}), "ownGroup,page");
}

TEST_F(Raycast, ScaledTargetsCatchTouchesOverTheirScaledArea)
{
    engine::Image* button = AddImage(canvasObject, "button", {0, 0}, {100, 100});
    // The half width is 50, so a point 80 from the centre misses. Doubling the scale makes it 100
    // and the same point hits.
    EXPECT_EQ(HitsAt({360 + 80, 640}), "");
    button->transform()->SetLocalScale({2, 2, 1});
    EXPECT_EQ(HitsAt({360 + 80, 640}), "button");
}

TEST_F(Raycast, ScreenPointsAreScaledIntoTheCanvas)
{
    // 1080 / 720 gives a scale of 1.5, so screen 140 is canvas 93.3, inside the square, and screen
    // 160 is 106.7, outside it.
    engine::Screen::SetSize(1080, 1920);
    AddImage(canvasObject, "corner", {-310, 590}, {100, 100});  // canvas points (0..100, 0..100)
    EXPECT_EQ(HitsAt({140, 140}), "corner");  // screen pixels: 1.5 x canvas
    EXPECT_EQ(HitsAt({160, 160}), "");
}

}  // namespace
