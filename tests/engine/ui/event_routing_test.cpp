/*
 * Checks which object receives a pointer event and in what order, by comparing a journal of
 * entries such as "down:left". A press finds the topmost graphic, and the event then goes to the
 * nearest object from there upwards that has an enabled receiver for it. Press, drag and hover are
 * followed separately, so one gesture may send them to different objects. The tests also cover
 * several pointers, a fallback receiver, objects that vanish during a press, and the back key.
 */
#include "engine/ui/event_trigger.h"
#include "engine/ui/execute_events.h"
#include "ui_fixture.h"

using engine::GameObject;
using Journal = std::vector<std::string>;

namespace {

// Takes presses and taps but not drags (a tile in a scrolling list).
class Tile : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerClickHandler {
public:
    // The journal belongs to the test and is only pointed to, so it must outlive the component.
    explicit Tile(Journal* j)
        : journal(j)
    {
    }
    void OnPointerDown(engine::PointerEventData&) override { journal->push_back("down:" + gameObject()->name()); }
    void OnPointerClick(engine::PointerEventData&) override { journal->push_back("click:" + gameObject()->name()); }
    Journal* journal;
};

// Turns its object off when pressed (a panel closing itself).
class CloseOnPress : public engine::Component, public engine::IPointerDownHandler {
public:
    // Deactivates the object while the event system is still delivering the press to it, so the
    // rest of the gesture has lost its target.
    void OnPointerDown(engine::PointerEventData&) override { gameObject()->SetActive(false); }
};

// A listener that only cares about presses; as a trigger it still owns the drags started on it.
class PressListener : public engine::EventTrigger {
public:
    explicit PressListener(Journal* j)
        : journal(j)
    {
    }
    void OnPointerDown(engine::PointerEventData&) override { journal->push_back("down:" + gameObject()->name()); }
    Journal* journal;
};

// Around the middle at x = 360 the panel spans 160 to 560, left 185 to 335 and right 385 to 535.
// So kPanelOnlyX = 170 hits the panel beside both buttons. Left is a child of the panel and passes
// events up to it; right is its sibling, drawn over it.
class EventRouting : public uitest::UITest {
protected:
    void SetUp() override
    {
        UITest::SetUp();
        // A dialog panel in the middle with a button on its left half; a second button on the right.
        panel = AddImage(canvasObject, "panel", {0, 0}, {400, 200})->gameObject();
        left = AddImage(panel, "left", {-100, 0}, {150, 100})->gameObject();
        right = AddImage(canvasObject, "right", {100, 0}, {150, 100})->gameObject();
    }
    GameObject* panel = nullptr;
    GameObject* left = nullptr;
    GameObject* right = nullptr;
    static constexpr float kLeftX = 260, kRightX = 460, kMidY = 640, kPanelOnlyX = 170;
};

TEST_F(EventRouting, ATapOnAChildWithoutHandlersGoesToTheNearestParentThatHasThem)
{
    Record(panel);
    Tap(kLeftX, kMidY);
    EXPECT_EQ(journal, (Journal{"enter:panel", "down:panel", "up:panel", "click:panel", "exit:panel"}));
}

// Both recorders on left hear the event, and the one on the panel hears nothing: the search
// upwards stops at the first object that takes it.
TEST_F(EventRouting, EveryReceiverOnTheHitObjectGetsTheEvent)
{
    Record(left);
    Record(left);
    Record(panel);
    Down(kLeftX, kMidY);
    EXPECT_EQ(journal, (Journal{"enter:left", "enter:left", "down:left", "down:left"}));
}

// One move yields exit, enter and the start of the drag, in that order. Drag and up stay with the
// pressed object even over right, and there is no click because the release is elsewhere.
TEST_F(EventRouting, ReleaseElsewhereGoesToThePressedObjectWithoutAClick)
{
    Record(left);
    Record(right);
    Down(kLeftX, kMidY);
    Move(kRightX, kMidY);
    Up(kRightX, kMidY);
    EXPECT_EQ(journal,
        (Journal{"enter:left", "down:left", "exit:left", "enter:right", "begindrag:left", "drag:left", "up:left",
            "enddrag:left", "exit:right"}));
}

// The drag belongs to the same object as the press, so it does not cancel the click; what counts
// is that the release is over left again.
TEST_F(EventRouting, SlidingOffAndBackStillClicks)
{
    Record(left);
    Down(kLeftX, kMidY);
    Move(kLeftX, kMidY + 300);
    Move(kLeftX + 5, kMidY);
    Up(kLeftX + 5, kMidY);
    EXPECT_EQ(journal,
        (Journal{"enter:left", "down:left", "exit:left", "begindrag:left", "drag:left", "enter:left", "drag:left",
            "up:left", "click:left", "enddrag:left", "exit:left"}));
}

// The move is about 5.7 pixels long, which is under the drag threshold, so a slightly unsteady tap
// still clicks.
TEST_F(EventRouting, SmallMovesDoNotDrag)
{
    Record(left);
    Down(kLeftX, kMidY);
    Move(kLeftX + 4, kMidY + 4);
    Up(kLeftX + 4, kMidY + 4);
    EXPECT_EQ(journal, (Journal{"enter:left", "down:left", "up:left", "click:left", "exit:left"}));
}

// The tile takes the press but has no drag handlers, so the drag goes to the panel. As the two
// objects differ, the tile loses its press and gets no click, which keeps scrolling from opening a
// tile.
TEST_F(EventRouting, DraggingAListTakesThePressFromItsTile)
{
    Record(panel);  // the list drags
    left->AddComponent<Tile>(&journal);
    Down(kLeftX, kMidY);
    Move(kLeftX + 40, kMidY);
    Up(kLeftX + 40, kMidY);
    EXPECT_EQ(
        journal, (Journal{"enter:panel", "down:left", "begindrag:panel", "drag:panel", "enddrag:panel", "exit:panel"}));
    EXPECT_EQ(engine::EventSystem::Current().PointerCount(), 0);
}

// An EventTrigger counts as a receiver of the other pointer events too, even those it does not
// override. It takes enter and drag silently, so the panel records nothing.
TEST_F(EventRouting, ATriggerOnATileKeepsTheDragFromTheList)
{
    Record(panel);
    left->AddComponent<PressListener>(&journal);
    Down(kLeftX, kMidY);
    Move(kLeftX + 40, kMidY);
    Up(kLeftX + 40, kMidY);
    EXPECT_EQ(journal, (Journal{"down:left"}));
}

// Entries from pointer 1 carry the suffix "#1". Lifting the second finger must leave the first
// one's press on left untouched.
TEST_F(EventRouting, ASecondFingerIsToldApart)
{
    Record(left);
    Record(right);
    Down(kLeftX, kMidY, 0);
    Down(kRightX, kMidY, 1);
    Up(kRightX, kMidY, 1);
    EXPECT_EQ(journal,
        (Journal{"enter:left", "down:left", "enter:right#1", "down:right#1", "up:right#1", "click:right#1",
            "exit:right#1"}));
    ASSERT_NE(engine::EventSystem::Current().GetPointer(0), nullptr);
    EXPECT_EQ(engine::EventSystem::Current().GetPointer(0)->pointerPress.Get(), left);
}

// The tap at (50, 50) hits no graphic and goes to the surface in full. The press on left must not
// reach the surface as well.
TEST_F(EventRouting, PressesOnNoGraphicReachTheFallbackReceiver)
{
    GameObject* surface = GameObject::Create("surface");
    Record(surface);
    Record(left);
    engine::EventSystem::Current().SetFallbackReceiver(surface);
    Tap(50, 50);
    Down(kLeftX, kMidY);
    EXPECT_EQ(journal,
        (Journal{"enter:surface", "down:surface", "up:surface", "click:surface", "exit:surface", "enter:left",
            "down:left"}));
    EXPECT_TRUE(engine::EventSystem::Current().IsPointerOverUI(0));
}

TEST_F(EventRouting, AHandlerMayCloseWhatWasPressed)
{
    Record(panel);
    panel->AddComponent<CloseOnPress>();
    Tap(kPanelOnlyX, kMidY);
    // Closed at the press: the rest of that tap has nobody to go to.
    EXPECT_EQ(journal, (Journal{"enter:panel", "down:panel"}));
    // The closed panel is no longer hit, so the journal keeps its two entries.
    Tap(kPanelOnlyX, kMidY);
    EXPECT_EQ(journal.size(), 2u);
}

// A disabled recorder counts as absent, so the press moves on to the parent. GetEventHandler has
// to follow the same rule as the delivery.
TEST_F(EventRouting, DisabledReceiversAreSkipped)
{
    Record(left)->SetEnabled(false);
    Record(panel);
    Down(kLeftX, kMidY);
    EXPECT_EQ(journal, (Journal{"enter:panel", "down:panel"}));
    EXPECT_EQ(engine::GetEventHandler<engine::IPointerDownHandler>(left), panel);
}

TEST_F(EventRouting, BackKeyListenersRunInOrder)
{
    std::string order;
    engine::EventSystem::Current().onBackKey.Add([&] { order += "dialog,"; });
    engine::EventSystem::Current().onBackKey.Add([&] { order += "page"; });
    engine::EventSystem::Current().BackKey();
    EXPECT_EQ(order, "dialog,page");
    // Reset drops the listeners too, so the second back key adds nothing.
    engine::EventSystem::Current().Reset();
    engine::EventSystem::Current().BackKey();
    EXPECT_EQ(order, "dialog,page");
}

// Pointer 3 was not pressed, so its move and release send nothing. A second press of pointer 0
// first closes the old one with up and exit but no click; right has no recorder, so the new press
// leaves no entry.
TEST_F(EventRouting, LostReleasesAndStrayMovesAreHarmless)
{
    Record(left);
    Move(kLeftX, kMidY, 3);
    Up(kLeftX, kMidY, 3);
    Down(kLeftX, kMidY);
    Down(kRightX, kMidY);  // the first release never came
    EXPECT_EQ(journal, (Journal{"enter:left", "down:left", "up:left", "exit:left"}));
    engine::EventSystem::Current().ReleaseAllPointers();
    EXPECT_EQ(engine::EventSystem::Current().PointerCount(), 0);
}

}  // namespace
