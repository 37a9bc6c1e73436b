/*
 * Checks how the frame loop turns frame lengths into fixed steps and clock values, and in which
 * order it calls its hooks. The tests feed RunFrame chosen lengths and read the outcome from a
 * StepCounter, the Time clocks or the accumulator. Their numbers rest on a step of 0.02 s and on
 * an accumulator that is empty when a test starts.
 */
#include "engine/core/component.h"
#include "engine/core/time.h"
#include "support/engine_fixture.h"

using engine::FrameLoop;
using engine::Time;

namespace {

class Loop : public testsupport::EngineTest {};

class StepCounter : public engine::Component {
public:
    int fixed = 0;
    int frames = 0;
    float lastFixedDelta = 0;
    void FixedUpdate() override
    {
        ++fixed;
        // Inside FixedUpdate deltaTime is the step length, 0.02, even when the frame itself took
        // 0.05.
        lastFixedDelta = Time::deltaTime();
    }
    void Update() override { ++frames; }
};

TEST_F(Loop, AFrameOfFiftyMillisecondsRunsTwoStepsAndCarriesTen)
{
    auto* c = engine::GameObject::Create("c")->AddComponent<StepCounter>();
    FrameLoop::Main().RunFrame(0.05f);
    EXPECT_EQ(c->fixed, 2);
    EXPECT_EQ(c->frames, 1);
    EXPECT_NEAR(FrameLoop::Main().Accumulator(), 0.01f, 1e-6f);
    EXPECT_FLOAT_EQ(c->lastFixedDelta, 0.02f);
    FrameLoop::Main().RunFrame(0.01f);  // the carried 10 ms completes a step
    EXPECT_EQ(c->fixed, 3);
}

TEST_F(Loop, ALongFrameIsCappedAtAThirdOfASecond)
{
    auto* c = engine::GameObject::Create("c")->AddComponent<StepCounter>();
    FrameLoop::Main().RunFrame(5.0f);
    EXPECT_EQ(c->fixed, 16);  // 0.333 s / 0.02 s
    // The cap holds for the unscaled clock as well: 5 s in, a third of a second counted.
    EXPECT_NEAR(Time::unscaledTime(), 1.0f / 3.0f, 1e-6f);
}

TEST_F(Loop, TimeScaleSlowsTheGameClockButNotTheUnscaledOne)
{
    auto* c = engine::GameObject::Create("c")->AddComponent<StepCounter>();
    Time::SetTimeScale(0.5f);
    FrameLoop::Main().RunFrame(0.04f);
    // 0.04 s at half speed is 0.02 s of game time, so one step and not two.
    EXPECT_EQ(c->fixed, 1);
    EXPECT_NEAR(Time::time(), 0.02f, 1e-6f);
    EXPECT_NEAR(Time::unscaledTime(), 0.04f, 1e-6f);
    EXPECT_NEAR(Time::deltaTime(), 0.02f, 1e-6f);
}

TEST_F(Loop, HooksRunInFrameOrder)
{
    std::vector<std::string> order;
    auto& hooks = FrameLoop::Main().hooks();
    hooks.platformEvents = [&] { order.push_back("events"); };
    hooks.fixedTweens = [&](float) { order.push_back("fixedTweens"); };
    hooks.physicsWorld = [&](float) { order.push_back("physics"); };
    hooks.frameTweens = [&](float, float) { order.push_back("tweens"); };
    hooks.render = [&] { order.push_back("render"); };
    FrameLoop::Main().RunFrame(0.02f);
    // The hooks refer to the local list above, so they must be gone from the shared loop before it
    // goes out of scope.
    hooks = {};
    EXPECT_EQ(order, (std::vector<std::string>{"events", "fixedTweens", "physics", "tweens", "render"}));
}

}  // namespace
