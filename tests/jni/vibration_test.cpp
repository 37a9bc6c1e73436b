// The vibrator's Android side in a desktop JVM: a pulse is one vibrate(long)
// call on the system vibrator service of the player activity's current
// activity, looked up at the first pulse that has a Java environment.
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

#include "engine/core/log.h"
#include "game/ball/vibration.h"
#include "java_vm.h"

using engine::LogLevel;
using Zorbel::Vibration;

namespace {

// Each test runs in a process of its own, so the one lookup of the vibrator is fresh in each.
class AndroidVibrator : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Log::SetStderrEnabled(false);
        TakePulses();
    }
    void TearDown() override
    {
        Vibration::currentEnv = nullptr;
        engine::Log::SetStderrEnabled(true);
    }

    static void UseEnv()
    {
        Vibration::currentEnv = [] { return jnitest::Env(); };
    }

    // Whether the player activity class has a running activity.
    static void InstallActivity(bool running)
    {
        JNIEnv* env = jnitest::Env();
        jclass player = env->FindClass(Vibration::kPlayerClass);
        ASSERT_NE(player, nullptr);
        jmethodID install = env->GetStaticMethodID(player, "Install", "(Z)V");
        env->CallStaticVoidMethod(player, install, running ? JNI_TRUE : JNI_FALSE);
        ASSERT_FALSE(env->ExceptionCheck());
        env->DeleteLocalRef(player);
    }

    static std::vector<int64_t> TakePulses()
    {
        JNIEnv* env = jnitest::Env();
        jclass vibrator = env->FindClass("android/os/Vibrator");
        jmethodID take = env->GetStaticMethodID(vibrator, "TakePulses", "()[J");
        auto pulses = static_cast<jlongArray>(env->CallStaticObjectMethod(vibrator, take));
        EXPECT_FALSE(env->ExceptionCheck());
        std::vector<int64_t> out(static_cast<size_t>(env->GetArrayLength(pulses)));
        std::vector<jlong> raw(out.size());
        env->GetLongArrayRegion(pulses, 0, static_cast<jsize>(raw.size()), raw.data());
        for (size_t i = 0; i < raw.size(); ++i) out[i] = raw[i];
        env->DeleteLocalRef(pulses);
        env->DeleteLocalRef(vibrator);
        return out;
    }
};

TEST_F(AndroidVibrator, APulseIsOneVibrateCallWithItsLengthInMilliseconds)
{
    InstallActivity(true);
    UseEnv();
    Vibration::Vibrate(20);
    Vibration::Vibrate(15);
    Vibration::Vibrate(70);
    EXPECT_EQ(TakePulses(), (std::vector<int64_t>{20, 15, 70}));
    EXPECT_TRUE(Vibration::Recorded().empty()) << "the desktop record stays out of the phone build";
}

TEST_F(AndroidVibrator, WithoutACurrentActivityTheFailureIsLoggedOnceAndPulsesAreDropped)
{
    InstallActivity(false);
    UseEnv();
    engine::LogCapture log;
    Vibration::Vibrate(20);
    Vibration::Vibrate(20);
    EXPECT_EQ(log.Count(LogLevel::Error, "Vibration: no current activity"), 1);
    EXPECT_FALSE(jnitest::Env()->ExceptionCheck());
    EXPECT_TRUE(TakePulses().empty());
}

TEST_F(AndroidVibrator, APulseWithoutAJavaEnvironmentIsDroppedAndTheLookupWaitsForOne)
{
    InstallActivity(true);
    Vibration::Vibrate(20);
    EXPECT_TRUE(TakePulses().empty());
    UseEnv();
    Vibration::Vibrate(15);
    EXPECT_EQ(TakePulses(), (std::vector<int64_t>{15}));
}

}  // namespace
