/*
 * Checks how taps reach a listener and how buttons answer a touch with sound and darkening.
 * MakeButton builds the target, AddFeedback optionally prepares its UIButtonEvent, and a
 * GameAppTouch call connects it to the ClickLog. Pointer events are then sent at canvas points,
 * and the tests compare the recorded sounds, the label's colour and outline, and the logged
 * clicks. Plain buttons sound on the press, UIButtons on a completed tap.
 */
#include <gtest/gtest.h>
#include <vector>

#include "app/touch_registration.h"
#include "app/ui_button.h"
#include "app/ui_button_event.h"
#include "engine/ui/button.h"
#include "engine/ui/outline.h"
#include "engine/ui/text.h"
#include "framework_fixture.h"

using engine::Color;
using engine::GameObject;

namespace {

// Writes down every object it is told was tapped.
class ClickLog : public engine::Component, public IOnClickListener {
public:
    std::vector<GameObject*> clicks;
    void OnClick(GameObject* go) override { clicks.push_back(go); }
};

class Touch : public apptest::FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        listener = GameObject::Create("Screen")->AddComponent<ClickLog>();
    }

    // A 300 x 100 button centred at (360, 900) with a label child (80 % opaque, outlined) as its darkening item.
    template <class B = engine::Button>
    GameObject* MakeButton(const std::string& name, bool withButton = true)
    {
        // The button covers x from 210 to 510 and y from 850 to 950; the tests choose their points
        // on or off it from that.
        engine::Image* bg = AddImage(nullptr, name, {360, 900}, {300, 100});
        GameObject* go = bg->gameObject();
        if (withButton) go->AddComponent<B>();
        GameObject* labelObject = GameObject::Create("Label", go);
        engine::RectTransform::Of(labelObject)->Stretch();
        // The label and outline fields follow the button made last, so checks through them say
        // nothing about an earlier one.
        label = labelObject->AddComponent<engine::Text>();
        label->SetColor({1, 0.5f, 0.2f, 0.8f});
        outline = labelObject->AddComponent<engine::Outline>();
        return go;
    }
    // The feedback component set up as a layout would, before the registration.
    UIButtonEvent* AddFeedback(GameObject* go, bool sound = true)
    {
        // While the object is inactive the component's start-up work waits. It uses the item list,
        // so sound and items must be filled in before SetActive(true) lets it run.
        go->SetActive(false);
        auto* feedback = go->AddComponent<UIButtonEvent>();
        feedback->sound = sound;
        feedback->items.emplace_back(label);
        go->SetActive(true);
        return feedback;
    }
    static void ExpectColor(const Color& actual, const Color& expected)
    {
        EXPECT_NEAR(actual.r, expected.r, 1e-5f);
        EXPECT_NEAR(actual.g, expected.g, 1e-5f);
        EXPECT_NEAR(actual.b, expected.b, 1e-5f);
        EXPECT_NEAR(actual.a, expected.a, 1e-5f);
    }

    ClickLog* listener = nullptr;
    engine::Text* label = nullptr;
    engine::Outline* outline = nullptr;
};

TEST_F(Touch, APlainButtonSoundsDarkensItsItemsOnPressAndReportsTheTapOnRelease)
{
    GameObject* go = MakeButton("Play");
    AddFeedback(go);
    GameAppTouch::SetCommTouch(go, listener);

    Down(360, 900);
    EXPECT_EQ(MenuSounds(), 1);
    // Every channel is multiplied by 0.75: 1 becomes 0.75, 0.5 becomes 0.375, 0.2 becomes 0.15,
    // and the opacity follows in the same way.
    ExpectColor(label->color(), {0.75f, 0.375f, 0.15f, 0.6f});  // opacity 0.8 shown at 0.6
    EXPECT_FALSE(outline->enabled());
    // Registration sets a 0.15 s colour fade on the button, so its own tint has arrived after 0.2
    // s. The items above change at once.
    Play(0.2f);
    ExpectColor(go->GetComponent<engine::Image>()->tintColor(), GameAppBase::pressed);

    Up(360, 900);
    ASSERT_EQ(listener->clicks.size(), 1u);
    EXPECT_EQ(listener->clicks[0], go);
    ExpectColor(label->color(), {1, 0.5f, 0.2f, 0.8f});
    EXPECT_TRUE(outline->enabled());
    EXPECT_EQ(MenuSounds(), 1);
}

TEST_F(Touch, SlidingOffTheButtonRestoresItsItemsWithoutATap)
{
    GameObject* go = MakeButton("Play");
    AddFeedback(go);
    GameAppTouch::SetCommTouch(go, listener);
    Down(360, 900);
    // At y = 300 the pointer is far above the button. The items must recover on leaving, because a
    // release out there does not count as a tap.
    Move(360, 300);
    ExpectColor(label->color(), {1, 0.5f, 0.2f, 0.8f});
    EXPECT_TRUE(outline->enabled());
    Up(360, 300);
    EXPECT_TRUE(listener->clicks.empty());
}

// Darkening depends on a Button being present. A bare image still sounds and reports its tap, but
// its items keep their colours and outline.
TEST_F(Touch, AnImageWithoutAButtonSoundsOnPressButKeepsItsColours)
{
    GameObject* go = MakeButton("Tile", false);
    AddFeedback(go);
    GameAppTouch::SetCommTouch(go, listener);
    Down(360, 900);
    EXPECT_EQ(MenuSounds(), 1);
    ExpectColor(label->color(), {1, 0.5f, 0.2f, 0.8f});
    EXPECT_TRUE(outline->enabled());
    Up(360, 900);
    EXPECT_EQ(listener->clicks.size(), 1u);
}

// For a UIButton the sound moves from the press to the completed tap, and it must play once even
// though the button, the feedback and the listener all see that tap.
TEST_F(Touch, AUIButtonDarkensOnTouchAndSoundsOnlyOnACompletedTap)
{
    GameObject* go = MakeButton<UIButton>("Buy");
    AddFeedback(go);
    GameAppTouch::SetCommTouch(go, listener);
    int buttonClicks = 0;
    go->GetComponent<UIButton>()->onClick.Add([&] { ++buttonClicks; });

    Down(360, 900);
    EXPECT_EQ(MenuSounds(), 0);
    ExpectColor(label->color(), {0.75f, 0.375f, 0.15f, 0.6f});
    Up(360, 900);
    EXPECT_EQ(MenuSounds(), 1);
    EXPECT_EQ(buttonClicks, 1);
    EXPECT_EQ(listener->clicks.size(), 1u);
    ExpectColor(label->color(), {1, 0.5f, 0.2f, 0.8f});
    EXPECT_TRUE(outline->enabled());
}

TEST_F(Touch, WithTheSoundOffNoPathSoundsButTheTintStillWorks)
{
    for (bool uiButton : {false, true}) {
        GameObject* go = uiButton ? MakeButton<UIButton>("Quiet") : MakeButton("Quiet");
        AddFeedback(go, false);
        GameAppTouch::SetCommTouch(go, listener);
        Down(360, 900);
        ExpectColor(label->color(), {0.75f, 0.375f, 0.15f, 0.6f});
        Up(360, 900);
        EXPECT_EQ(MenuSounds(), 0) << (uiButton ? "UIButton" : "plain button");
        // Both rounds put their button at the same place, so the first is removed and given a
        // frame to vanish before the second is built.
        GameApp::Destroy(go);
        Frames(1);
    }
}

// The mute belongs to the sound manager and not to the button, so the feedback still has its sound
// on and the tap is still reported.
TEST_F(Touch, AMutedSoundManagerSilencesThePress)
{
    GameObject* go = MakeButton("Play");
    AddFeedback(go);
    GameAppTouch::SetCommTouch(go, listener);
    SoundMgr::MuteSound = true;
    Tap(360, 900);
    EXPECT_EQ(MenuSounds(), 0);
    EXPECT_EQ(listener->clicks.size(), 1u);
}

TEST_F(Touch, AnItemThatIsNotAButtonNoLongerBlocksTouchesMeantForTheButton)
{
    GameObject* go = MakeButton("Play");
    // An icon drawn over the button, not a child of it.
    engine::Image* icon = AddImage(nullptr, "Icon", {360, 900}, {80, 80});
    go->SetActive(false);
    auto* feedback = go->AddComponent<UIButtonEvent>();
    feedback->items.emplace_back(icon);
    go->SetActive(true);
    // Activation has already switched off touches for the listed item, before the button is
    // registered.
    EXPECT_FALSE(icon->raycastTarget());
    GameAppTouch::SetCommTouch(go, listener);
    Tap(360, 900);
    EXPECT_EQ(listener->clicks.size(), 1u);
}

// Release gives the colours back in any case, but the outline returns only for an enabled button;
// here it has to stay off.
TEST_F(Touch, ADisabledButtonKeepsItsOutlineOffAfterRelease)
{
    GameObject* go = MakeButton("Locked");
    AddFeedback(go);
    GameAppTouch::SetCommTouch(go, listener);
    go->GetComponent<engine::Button>()->SetEnabled(false);
    Down(360, 900);
    EXPECT_FALSE(outline->enabled());
    Up(360, 900);
    ExpectColor(label->color(), {1, 0.5f, 0.2f, 0.8f});
    EXPECT_FALSE(outline->enabled());
}

TEST_F(Touch, RegisteringTwiceKeepsOneFeedbackAndOnlyTheSecondListenerHearsTaps)
{
    GameObject* go = MakeButton("Play");
    auto* first = GameObject::Create("First")->AddComponent<ClickLog>();
    // No feedback was added beforehand, so this first registration creates it. The second, made
    // through the image instead of the object, must find and reuse it, and it replaces the first
    // listener instead of adding to it.
    GameAppTouch::SetCommTouch(go, first);
    GameAppTouch::SetCommTouch(go->GetComponent<engine::Image>(), listener);
    int feedbacks = 0;
    // GetComponent would return one match and hide a duplicate, so the components are counted one
    // by one.
    for (const auto& c : go->Components()) feedbacks += dynamic_cast<UIButtonEvent*>(c.get()) ? 1 : 0;
    EXPECT_EQ(feedbacks, 1);
    Tap(360, 900);
    EXPECT_TRUE(first->clicks.empty());
    EXPECT_EQ(listener->clicks.size(), 1u);
}

// For a button with colour transition, registration replaces the pressed and disabled colours and
// the fade time, while the normal colour and multiplier set by the layout survive. A button that
// swaps sprites keeps its whole colour block.
TEST_F(Touch, RegistrationGivesATintButtonTheAppsGreysAndKeepsTheOtherColours)
{
    GameObject* go = MakeButton("Play");
    auto* button = go->GetComponent<engine::Button>();
    engine::ColorBlock colors = button->colors();
    colors.normalColor = {0.9f, 0.8f, 0.7f, 1};
    colors.colorMultiplier = 2;
    button->SetColors(colors);
    GameAppTouch::SetCommTouch(go, listener);
    EXPECT_EQ(button->colors().normalColor, Color(0.9f, 0.8f, 0.7f, 1));
    EXPECT_EQ(button->colors().colorMultiplier, 2);
    EXPECT_EQ(button->colors().pressedColor, GameAppBase::pressed);
    EXPECT_EQ(button->colors().disabledColor, GameAppBase::disabled);
    EXPECT_FLOAT_EQ(button->colors().fadeDuration, 0.15f);

    GameObject* plain = MakeButton("Swap");
    auto* swap = plain->GetComponent<engine::Button>();
    swap->SetTransition(engine::SelectableTransition::SpriteSwap);
    const engine::ColorBlock before = swap->colors();
    GameAppTouch::SetCommTouch(plain, listener);
    EXPECT_EQ(swap->colors(), before);
}

// The registration clears the button's earlier onClick handlers, so the old counter stays at 0,
// and then reports the tap through onClick without adding an EventTriggerListener to the tile.
TEST_F(Touch, AScrollTileReportsItsTapThroughTheButtonAndAddsNoReceiver)
{
    GameObject* go = MakeButton("Tile");
    auto* button = go->GetComponent<engine::Button>();
    int oldListener = 0;
    button->onClick.Add([&] { ++oldListener; });
    GameAppTouch::SetScrollButtonClick(button, listener);
    EXPECT_EQ(go->GetComponent<EventTriggerListener>(), nullptr);
    Tap(360, 900);
    EXPECT_EQ(oldListener, 0);
    ASSERT_EQ(listener->clicks.size(), 1u);
    EXPECT_EQ(listener->clicks[0], go);
}

TEST_F(Touch, TheSingleSlotRegistrationsSetTheirOwnSlot)
{
    GameObject* go = MakeButton("Area", false);
    std::vector<std::string> seen;
    GameAppTouch::SetTouchDown(go, [&](engine::PointerEventData&) { seen.push_back("down"); });
    GameAppTouch::SetTouchDrag(go, [&](engine::PointerEventData&) { seen.push_back("drag"); });
    GameAppTouch::SetTouchUp(go, [&](engine::PointerEventData&) { seen.push_back("up"); });
    Down(360, 900);
    // 40 points to the right is still on the 300 wide area, so the pointer drags without leaving
    // it.
    Move(400, 900);
    Up(400, 900);
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "drag", "up"}));

    // This takes over the down slot and leaves the up slot alone. The next tap plays a sound in
    // place of "down" and adds just another "up", which makes four entries.
    GameAppTouch::SetOnlySound(go);
    Tap(360, 900);
    EXPECT_EQ(MenuSounds(), 1);
    EXPECT_EQ(seen.back(), "up");
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(Touch, AListenerWhoseOwnerIsGoneIsNotCalled)
{
    GameObject* go = MakeButton("Play");
    GameAppTouch::SetCommTouch(go, listener);
    GameApp::Destroy(listener->gameObject());
    // The frame completes the destruction. The button still holds its registration, so it has to
    // notice by itself that the listener has gone.
    Frames(1);
    Tap(360, 900);  // must not reach the destroyed listener
    SUCCEED();
}

}  // namespace
