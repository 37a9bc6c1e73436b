/*
 * Checks the tween helpers by running them on bare objects for a counted number of frames and then
 * reading transforms, label text and the number of live tweens. A frame lasts 1/60 s here, so 60
 * frames outlast the half-second moves and 70 outlast the one-second ones. The cases cover
 * stopping by component, the untouched z axis, delays, destroyed targets and counting labels.
 */
#include <gtest/gtest.h>
#include <set>
#include <string>

#include "app/actions.h"
#include "app/comm_util.h"
#include "app/extend_kelvo.h"
#include "engine/ui/text.h"
#include "support/app_fixture.h"

using engine::GameObject;
using engine::TweenManager;
using engine::Vector3;

namespace {

class Animations : public testsupport::AppTest {};

class Panel : public engine::Component {};

TEST_F(Animations, EveryActionIsTaggedWithItsComponentAndClearActionsStopsThemAll)
{
    auto* panel = GameObject::Create("panel")->AddComponent<Panel>();
    auto* other = GameObject::Create("other")->AddComponent<Panel>();
    Actions::moveTo(panel, 10, 20, 1.0f, true);
    Actions::scaleTo(panel, 2, 1.0f);
    Actions::moveToX(other, 5, 1.0f);
    ExtendKelvo::ClearActions(panel, true);  // completed first: at their end values
    EXPECT_EQ(panel->transform()->LocalPosition(), Vector3(10, 20, 0));
    EXPECT_EQ(panel->transform()->LocalScale(), Vector3(2, 2, 1));
    // Two of the three tweens belonged to panel, so one left shows that clearing goes by
    // component.
    EXPECT_EQ(TweenManager::Instance().ActiveTweens(), 1);  // the other panel's move goes on
    auto* idle = GameObject::Create("idle")->AddComponent<Panel>();
    ExtendKelvo::ClearActions(idle, false);  // nothing to stop: nothing happens
    EXPECT_EQ(TweenManager::Instance().ActiveTweens(), 1);
}

TEST_F(Animations, MoveKeepsZAndScaleKeepsTheZScaleOfBuildTime)
{
    auto* panel = GameObject::Create("panel")->AddComponent<Panel>();
    panel->transform()->SetLocalPosition({0, 0, 4});
    panel->transform()->SetLocalScale({1, 1, 0.6f});
    // The target has no z, so the 4 set above must survive the move; the scale's 0.6 likewise.
    Actions::moveTo(panel, engine::Vector2(3, 4), 0.5f, true);
    Actions::scaleTo(panel, 1.05f, 0.15f);
    Frames(60);
    EXPECT_EQ(panel->transform()->LocalPosition(), Vector3(3, 4, 4));
    EXPECT_EQ(panel->transform()->LocalScale(), Vector3(1.05f, 1.05f, 0.6f));
}

TEST_F(Animations, DelayRunsItsActionOnceAfterTheTime)
{
    auto* panel = GameObject::Create("panel")->AddComponent<Panel>();
    int runs = 0;
    Actions::delay(panel, 0.5f, [&] { ++runs; });
    Frames(29);  // 0.483 s
    EXPECT_EQ(runs, 0);
    // 31 frames make about 0.517 s, just past the delay.
    Frames(2);
    EXPECT_EQ(runs, 1);
    // Another full second shows that the action does not repeat.
    Frames(60);
    EXPECT_EQ(runs, 1);
}

TEST_F(Animations, AnAnimationOfADestroyedComponentJustEnds)
{
    auto* panel = GameObject::Create("panel")->AddComponent<Panel>();
    Actions::moveTo(panel, 10, 0, 1.0f, true);
    Actions::RotateBy(panel, {0, 90, 0}, 1.0f);
    // Destroyed before a single frame has run, while both tweens still have their whole second to
    // go.
    engine::Destroy(panel->gameObject());
    Frames(70);  // ASan would flag any write into the freed transform
    EXPECT_EQ(TweenManager::Instance().ActiveTweens(), 0);
}

TEST_F(Animations, CountingLabelShowsWholeNumbersAndEndsOnTheLast)
{
    auto* label = GameObject::Create("score")->AddComponent<engine::Text>();
    CommUtil::PlayAnimScore(label, 0, 7, 1.0f);
    std::set<std::string> shown;
    // Looks at the label after every frame, so a fraction shown only briefly is caught as well.
    for (int i = 0; i < 70; ++i) {
        Frames(1);
        shown.insert(label->text());
    }
    for (const std::string& s : shown) EXPECT_EQ(s.find('.'), std::string::npos) << s;
    EXPECT_EQ(label->text(), "7");
    // Eight values lie between 0 and 7; asking for five proves the label counts up without tying
    // the test to the easing.
    EXPECT_GE(shown.size(), 5u);
}

TEST_F(Animations, ACountRestartedOnTheSameLabelCompletesTheOldOneFirst)
{
    auto* label = GameObject::Create("score")->AddComponent<engine::Text>();
    CommUtil::PlayAnimScore(label, 0, 100, 1.0f);
    Frames(10);
    CommUtil::PlayAnimScore(label, 5, 6, 1.0f);
    // No frame has run since the second call, so the 100 must have been written inside it, by the
    // old count being completed.
    EXPECT_EQ(label->text(), "100");
    Frames(70);
    // A leftover of the old count would have put its own numbers over this one.
    EXPECT_EQ(label->text(), "6");
}

}  // namespace
