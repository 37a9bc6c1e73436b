/*
 * Checks finding UI objects by a path of names and turning them into points that can be tapped. A
 * path step may skip levels of the tree, or pick a child by index with a hash sign. The tests
 * share one small dialog tree built in SetUp, and the last two go on from the object to canvas and
 * screen points.
 */
#include "engine/ui/ui_find.h"
#include "ui_fixture.h"

using engine::GameObject;

namespace {

class FindUI : public uitest::UITest {
protected:
    void SetUp() override
    {
        // Must run first, because it creates the canvas that the tree below hangs on.
        UITest::SetUp();
        GameObject* dialogs = GameObject::Create("Dialogs", canvasObject);
        // An old closed copy of the dialog first, then the showing one.
        GameObject* closed = GameObject::Create("dlg", dialogs);
        AddImage(closed, "btnSkip", {0, 0}, {10, 10});
        // This copy has the same names and comes earlier, so a search that accepted inactive
        // objects would return its button instead of the live one.
        closed->SetActive(false);
        GameObject* dlg = GameObject::Create("dlg", dialogs);
        GameObject* panel = AddImage(dlg, "panel", {0, 100}, {400, 400})->gameObject();
        skip = AddImage(panel, "btnSkip", {-100, -150}, {120, 60})->gameObject();
        GameObject* keys = GameObject::Create("keyList", panel);
        for (int i = 0; i < 3; ++i) AddImage(keys, "keyList" + std::to_string(i), {i * 100.0f, 0}, {50, 50});
    }
    // The button in the showing dialog, set by SetUp.
    GameObject* skip = nullptr;
};

TEST_F(FindUI, NamesMatchAnyNumberOfLevelsBelowTheFirst)
{
    EXPECT_EQ(engine::FindUIObject("dlg/btnSkip"), skip);
    EXPECT_EQ(engine::FindUIObject("Canvas/btnSkip"), skip);
    EXPECT_EQ(engine::FindUIObject("btnSkip"), skip);
    EXPECT_EQ(engine::FindUIObject("dlg/panel/btnSkip"), skip);
    // The order of names matters: "dlg" lies above "panel", not below it.
    EXPECT_EQ(engine::FindUIObject("panel/dlg"), nullptr);
}

TEST_F(FindUI, HashPicksAChildByIndex)
{
    EXPECT_EQ(engine::FindUIObject("keyList/#2")->name(), "keyList2");
    // Child 0 of the live "dlg" is the panel, and child 0 of the panel is the button.
    EXPECT_EQ(engine::FindUIObject("dlg/#0/#0"), skip);
    EXPECT_EQ(engine::FindUIObject("keyList/#3"), nullptr);
    // An index needs a named parent before it, so a path cannot start with one.
    EXPECT_EQ(engine::FindUIObject("#0"), nullptr);
    EXPECT_EQ(engine::FindUIObject("keyList/#x"), nullptr);
}

TEST_F(FindUI, InactiveObjectsAreNotFound)
{
    skip->SetActive(false);
    EXPECT_EQ(engine::FindUIObject("dlg/btnSkip"), nullptr);
    EXPECT_EQ(engine::FindUIObject(""), nullptr);
}

TEST_F(FindUI, CentreIsInCanvasPointsAndTapsThere)
{
    const auto centre = engine::FindUICenter("dlg/btnSkip");
    ASSERT_TRUE(centre.has_value());
    EXPECT_NEAR(centre->x, 260, 1e-3f);
    EXPECT_NEAR(centre->y, 690, 1e-3f);  // 100 up for the panel, 150 down for the button

    Record(skip);
    const auto screen = engine::FindUIScreenPoint("dlg/btnSkip");
    engine::EventSystem::Current().PointerDown(*screen, 0);
    engine::EventSystem::Current().PointerUp(*screen, 0);
    // The click is at index 3, so three of the five events come before it and one after.
    ASSERT_EQ(journal.size(), 5u);
    EXPECT_EQ(journal[3], "click:btnSkip");
}

TEST_F(FindUI, ScreenPointFollowsTheScaleFactor)
{
    engine::Screen::SetSize(1080, 1920);
    const auto screen = engine::FindUIScreenPoint("dlg/btnSkip");
    ASSERT_TRUE(screen.has_value());
    // The canvas point (260, 690) times the scale 1.5 gives (390, 1035).
    EXPECT_NEAR(screen->x, 390, 1e-3f);
    EXPECT_NEAR(screen->y, 1035, 1e-3f);
}

}  // namespace
