/*
 * Checks how a button turns pointer input and its interactable state into a selection state, a
 * tint on its image and clicks. The tests send presses at canvas positions, step the frames, then
 * read the state and the tint. The state changes during the event itself, while the tint follows
 * over the next 0.15 s, so a tint check needs frames in between and a state check does not. Later
 * tests cover selection through the event system and cloning.
 */
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_trigger.h"
#include "ui_fixture.h"

using engine::Color;

namespace {

// The button covers 200 by 100 around the middle of the canvas, so (360, 640) hits it, while (360,
// 1000) and (50, 50) miss.
class ButtonTint : public uitest::UITest {
protected:
    void SetUp() override
    {
        // Comes first because canvasObject, used on the next line, belongs to the base fixture.
        UITest::SetUp();
        image = AddImage(canvasObject, "btnPlay", {0, 0}, {200, 100});
        button = image->gameObject()->AddComponent<engine::Button>();
        engine::ColorBlock colors;
        colors.pressedColor = {0.65f, 0.65f, 0.65f, 1};
        colors.disabledColor = {0.85f, 0.85f, 0.85f, 1};
        colors.fadeDuration = 0.15f;
        button->SetColors(colors);
        // With navigation on, a tap leaves the button selected. Turning it off lets the tint tests
        // expect a return to the normal colour; the selection tests switch it on again.
        button->SetNavigation(engine::NavigationMode::None);
        button->onClick.Add([this] { ++clicks; });
    }
    // Reads the tint, which is kept apart from the graphic's own colour, and leaves alpha
    // unchecked.
    static void ExpectTint(const engine::Graphic* g, float grey)
    {
        const Color c = g->tintColor();
        EXPECT_NEAR(c.r, grey, 1e-3f);
        EXPECT_NEAR(c.g, grey, 1e-3f);
        EXPECT_NEAR(c.b, grey, 1e-3f);
    }
    engine::Image* image = nullptr;
    engine::Button* button = nullptr;
    int clicks = 0;
};

TEST_F(ButtonTint, PressFadesToThePressedColourAndReleaseFadesBack)
{
    ExpectTint(image, 1);
    Down(360, 640);
    EXPECT_EQ(button->currentSelectionState(), engine::SelectionState::Pressed);
    ExpectTint(image, 1);  // the fade starts now
    // Half of the 0.15 s fade: 1 - 0.35 x 0.5 = 0.825, so the fade is linear.
    Frames(1, 0.075f);
    ExpectTint(image, 0.825f);  // half way
    EXPECT_TRUE(image->IsTintFading());
    Frames(1, 0.075f);
    ExpectTint(image, 0.65f);
    EXPECT_FALSE(image->IsTintFading());
    Up(360, 640);
    Frames(1, 0.15f);
    ExpectTint(image, 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(image->color(), Color::White());  // the tint never touches the graphic's own colour
}

// With a time scale of 0 a fade on the scaled clock would stay at 1, and a paused game's buttons
// would look dead.
TEST_F(ButtonTint, TheFadeRunsOnTheUnscaledClock)
{
    engine::Time::SetTimeScale(0);
    Down(360, 640);
    Frames(1, 0.15f);
    ExpectTint(image, 0.65f);
}

// The press is remembered while the pointer is outside, so coming back shows Pressed again. The
// click depends on where the release happens.
TEST_F(ButtonTint, SlidingOffShowsTheUnpressedLookAndDoesNotClick)
{
    Down(360, 640);
    Move(360, 1000);
    EXPECT_EQ(button->currentSelectionState(), engine::SelectionState::Normal);
    Move(360, 640);
    EXPECT_EQ(button->currentSelectionState(), engine::SelectionState::Pressed);
    Move(360, 1000);
    Up(360, 1000);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTint, ADisabledButtonShowsTheDisabledColourAndDoesNotClick)
{
    button->SetInteractable(false);
    // 0.2 s is longer than the fade, so the tint has settled.
    Frames(1, 0.2f);
    ExpectTint(image, 0.85f);
    Tap(360, 640);
    EXPECT_EQ(clicks, 0);
    button->SetInteractable(true);
    Frames(1, 0.2f);
    ExpectTint(image, 1);
}

// The group sits on the canvas object above the button. Its change reaches the button at once,
// without a frame or a call on the button itself.
TEST_F(ButtonTint, ACanvasGroupThatIsNotInteractableDisablesTheButtonsBelow)
{
    auto* group = canvasObject->AddComponent<engine::CanvasGroup>();
    group->SetInteractable(false);
    EXPECT_EQ(button->currentSelectionState(), engine::SelectionState::Disabled);
    Frames(1, 0.2f);
    ExpectTint(image, 0.85f);
    Tap(360, 640);
    EXPECT_EQ(clicks, 0);
}

// A press on empty canvas clears the selection in the event system, and the button is told and
// returns to Normal.
TEST_F(ButtonTint, ATapSelectsAButtonWithNavigationUntilSomethingElseIsPressed)
{
    button->SetNavigation(engine::NavigationMode::Automatic);
    Tap(360, 640);
    EXPECT_EQ(engine::EventSystem::Current().currentSelectedGameObject(), button->gameObject());
    EXPECT_EQ(button->currentSelectionState(), engine::SelectionState::Selected);
    Tap(50, 50);
    EXPECT_EQ(engine::EventSystem::Current().currentSelectedGameObject(), nullptr);
    EXPECT_EQ(button->currentSelectionState(), engine::SelectionState::Normal);
}

// Writes down selection events, as a per-object listener on a button would see them.
class SelectionLog : public engine::EventTrigger {
public:
    // The component stores the pointer and does not own the vector, which must outlive it.
    explicit SelectionLog(std::vector<std::string>* j)
        : journal(j)
    {
    }
    void OnSelect(engine::BaseEventData&) override { journal->push_back("select"); }
    void OnDeselect(engine::BaseEventData&) override { journal->push_back("deselect"); }
    void OnUpdateSelected(engine::BaseEventData&) override { journal->push_back("update"); }
    std::vector<std::string>* journal;
};

TEST_F(ButtonTint, ListenersOnASelectedButtonHearSelectionAndItsUpdates)
{
    button->SetNavigation(engine::NavigationMode::Automatic);
    button->gameObject()->AddComponent<SelectionLog>(&journal);
    Tap(360, 640);
    engine::EventSystem::Current().UpdateSelected();
    Tap(50, 50);
    // Nothing is selected by now, so this call must not add a second "update".
    engine::EventSystem::Current().UpdateSelected();
    EXPECT_EQ(journal, (std::vector<std::string>{"select", "update", "deselect"}));
}

// The clone's target graphic has to point at the clone's own image; a plain copy of the reference
// would tint the original. Colours are carried over, but the click listener added in SetUp is not.
TEST_F(ButtonTint, AClonedButtonTintsItsOwnImageAndHasNoListeners)
{
    engine::GameObject* copy = engine::Instantiate(*button->gameObject(), canvasObject);
    auto* copyButton = copy->GetComponent<engine::Button>();
    auto* copyImage = copy->GetComponent<engine::Image>();
    ASSERT_NE(copyButton, nullptr);
    EXPECT_EQ(copyButton->targetGraphic(), copyImage);
    EXPECT_EQ(copyButton->colors(), button->colors());
    EXPECT_EQ(copyButton->onClick.Count(), 0);
    Down(360, 640);  // the copy is drawn on top
    Frames(1, 0.15f);
    ExpectTint(copyImage, 0.65f);
    ExpectTint(image, 1);
}

}  // namespace
