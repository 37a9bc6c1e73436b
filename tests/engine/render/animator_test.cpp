/*
 * Plays two small clips on a ball with a "Model" child and checks the pose, the events and the
 * state after known amounts of time. Most tests call Advance with exact steps, so the expected
 * heights can be worked out from the curve keys; a few run whole engine frames instead. The
 * fixture's listener records each "OnHit" in hits, which is how the tests count contacts.
 */
#include <gtest/gtest.h>

#include "engine/render/animator.h"
#include "support/engine_fixture.h"

namespace {

using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::AnimationCurve;
using engine::Animator;

// The ball's set-up: a bounce clip (0.5 s, looping) that lifts the child
// "Model" from 0 up to 1 and back, with its contact event at 0.25 s,
// and a "Down" clip that holds the model low and squashed.
class Animators : public testsupport::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        root = engine::GameObject::Create("Ball");
        model = engine::GameObject::Create("Model", root);
        animator = root->AddComponent<Animator>();

        auto bounce = std::make_shared<AnimationClip>("Bounce");
        // Keys are {time, value}: the model starts at height 1, reaches 0 at 0.25 s, where OnHit
        // fires, and is back at 1 when the loop ends at 0.5 s.
        bounce->AddCurve("Model", AnimatedProperty::LocalPositionY, AnimationCurve{{0, 1}, {0.25f, 0}, {0.5f, 1}});
        bounce->AddEvent(0.25f, "OnHit");
        auto down = std::make_shared<AnimationClip>("Down");
        down->looping = false;
        // A single key holds its value for the whole clip, here 0.3. The two curves below run for
        // 0.1 s and then stay at their last keys.
        down->AddCurve("Model", AnimatedProperty::LocalPositionY, AnimationCurve{{0, 0.3f}});
        down->AddCurve("Model", AnimatedProperty::LocalScaleY, AnimationCurve{{0, 1}, {0.1f, 0.8f}});
        down->AddCurve("Model", AnimatedProperty::LocalEulerZ, AnimationCurve{{0, 0}, {0.1f, 90}});

        animator->AddState("Bounce", bounce);
        const int downState = animator->AddState("Down", down);
        // While "Down" is true the animator plays the Down state; when it turns false it goes back
        // to Bounce, the state added first.
        animator->PlayWhen("Down", true, downState);
        animator->AddEventListener("OnHit", [this] { hits.push_back(animator->stateTime()); });
    }
    void Step(float seconds, float dt)
    {
        // The small margin keeps a rounding shortfall in t from adding one more step at the end.
        for (float t = 0; t < seconds - 1e-6f; t += dt) animator->Advance(dt);
    }

    engine::GameObject* root = nullptr;
    engine::GameObject* model = nullptr;
    Animator* animator = nullptr;
    std::vector<float> hits;
};

TEST_F(Animators, BooleanParametersReadBackAndDefaultToFalse)
{
    EXPECT_FALSE(animator->GetBool("Down"));
    animator->SetBool("Down", true);
    EXPECT_TRUE(animator->GetBool("Down"));
    // A parameter can be reached by its name or by the hash of the name, and both must lead to the
    // same value.
    EXPECT_TRUE(animator->GetBool(Animator::StringToHash("Down")));
    animator->SetBool(Animator::StringToHash("Down"), false);
    EXPECT_FALSE(animator->GetBool("Down"));
}

TEST_F(Animators, TheClipMovesTheChildAlongItsCurve)
{
    // A step of zero applies the pose at time 0 without moving the clip on.
    animator->Advance(0);
    EXPECT_FLOAT_EQ(model->transform()->LocalPosition().y, 1);
    // Halfway between the keys at 0 and 0.25 s, so halfway from 1 down to 0.
    animator->Advance(0.125f);
    EXPECT_FLOAT_EQ(model->transform()->LocalPosition().y, 0.5f);
    animator->Advance(0.125f);
    EXPECT_FLOAT_EQ(model->transform()->LocalPosition().y, 0);
}

struct LoopCase {
    float dt;
    float seconds;
    size_t hits;
};

class BounceEvents : public Animators, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(BounceEvents, TheContactEventFiresOncePerLoopWhateverTheFrameLength)
{
    const LoopCase c = GetParam();
    Step(c.seconds, c.dt);
    EXPECT_EQ(hits.size(), c.hits);
}

// With steps of 0.25 s the contact at 0.25 s ends one frame and begins the next, and it must count
// once: over 1 s the hits are those at 0.25 and 0.75.
INSTANTIATE_TEST_SUITE_P(Frames, BounceEvents,
    ::testing::Values(LoopCase{1.0f / 60, 2.0f, 4},  // loops at 0.25, 0.75, 1.25, 1.75
        LoopCase{0.25f, 1.0f, 2},  // frames land on the event time
        LoopCase{0.05f, 0.2f, 0},  // not reached yet
        LoopCase{1.3f, 1.3f, 3}));  // one long frame passes three contacts

TEST_F(Animators, TheDownParameterSwitchesClipAtOnceAndBack)
{
    // Stops at 0.1 s, before the first contact, so hits is still empty when the clip changes.
    Step(0.1f, 0.05f);
    animator->SetBool("Down", true);
    animator->Advance(0.1f);
    EXPECT_EQ(animator->currentStateName(), "Down");
    // Exactly the Down clip's height: nothing of the bounce pose is blended in.
    EXPECT_FLOAT_EQ(model->transform()->LocalPosition().y, 0.3f);
    EXPECT_FLOAT_EQ(model->transform()->LocalScale().y, 0.8f);
    EXPECT_NEAR(engine::ToEulerDegrees(model->transform()->LocalRotation()).z, 90, 1e-3f);

    Step(2.0f, 0.05f);  // the down clip does not loop and raises no contact
    EXPECT_TRUE(hits.empty());

    animator->SetBool("Down", false);
    animator->Advance(0.25f);
    EXPECT_EQ(animator->currentStateName(), "Bounce");
    ASSERT_EQ(hits.size(), 1u);  // the bounce starts over from 0
}

TEST_F(Animators, UpdateFollowsTheScaledFrameTime)
{
    Frames(30, 1.0f / 60);  // 0.5 s: one loop, one contact
    EXPECT_EQ(hits.size(), 1u);
}

TEST_F(Animators, AnEventAtTheStartFiresOnEnteringAndAtEveryLoop)
{
    auto clip = std::make_shared<AnimationClip>("Pulse");
    // The clip has no curves, so its length is given by hand.
    clip->length = 1;
    clip->AddEvent(0, "Start");
    auto* object = engine::GameObject::Create("Pulse");
    auto* a = object->AddComponent<Animator>();
    a->AddState("Pulse", clip);
    int starts = 0;
    a->AddEventListener("Start", [&starts] { ++starts; });
    a->Advance(0.5f);
    EXPECT_EQ(starts, 1);
    // Time reaches 1.0, the end of the loop and the start of the next, so the event at 0 fires
    // again. The last step ends at 1.5 and passes no start.
    a->Advance(0.5f);
    EXPECT_EQ(starts, 2);
    a->Advance(0.5f);
    EXPECT_EQ(starts, 2);
}

TEST_F(Animators, AClonedAnimatorKeepsItsStatesButNotItsListeners)
{
    auto* copy = engine::Instantiate(*animator);
    ASSERT_NE(copy, nullptr);
    copy->Advance(0.3f);
    // The copy has passed its contact at 0.25 s, so a listener carried over from the original
    // would have added a hit.
    EXPECT_TRUE(hits.empty());
    // 0.3 s is 0.05 past the low key, a fifth of the way to the key at 0.5 s, hence 0.2 on a
    // straight line.
    EXPECT_FLOAT_EQ(copy->gameObject()->transform()->Find("Model")->LocalPosition().y, 0.2f);
    EXPECT_FLOAT_EQ(model->transform()->LocalPosition().y, 0);  // the original's model is untouched
}

TEST_F(Animators, AMissingChildIsSkippedAndADestroyedOneIsForgotten)
{
    engine::Destroy(model);
    Frames(1);
    animator->Rebind();
    animator->Advance(0.3f);  // nothing to move, no crash
    // The event fires although the curve has no child left to move: time and events do not depend
    // on the targets.
    EXPECT_EQ(hits.size(), 1u);
}

}  // namespace
