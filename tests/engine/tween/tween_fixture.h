#pragma once
// A clean tween manager for each test, and small helpers to drive it.
#include <gtest/gtest.h>

#include "engine/tween/tween_manager.h"

namespace tweentest {

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override { engine::TweenManager::ResetInstance(); }
    void TearDown() override { engine::TweenManager::ResetInstance(); }

    static engine::TweenManager& Tweens() { return engine::TweenManager::Instance(); }

    // n per-frame steps of dt seconds (scaled and unscaled alike).
    static void Frames(int n, float dt)
    {
        for (int i = 0; i < n; ++i) Tweens().Update(engine::UpdateType::Normal, dt, dt);
    }
    static void Frame(float dt) { Frames(1, dt); }
    // n physics steps of dt seconds.
    static void FixedSteps(int n, float dt = 0.02f)
    {
        for (int i = 0; i < n; ++i) Tweens().Update(engine::UpdateType::Fixed, dt, dt);
    }

    // A tween of `value` from its value when it starts to `end`, bound to nothing.
    template <class T>
    static engine::TweenHandle TweenOf(T& value, const T& end, float duration)
    {
        return Tweens().To(
            nullptr, [&value] { return value; }, [&value](const T& v) { value = v; }, end, duration);
    }
};

// An object a tween can be bound to, holding the values it animates.
struct Thing : engine::Object {
    float value = 0;
    engine::Vector3 position{0};
    engine::Quaternion rotation{1, 0, 0, 0};
};

}  // namespace tweentest
