// The Android host driven against a Java class of ours in a desktop JVM: the
// game's requests arrive as OnMsgByKelvo calls with their sequence numbers and
// arguments, and the host's answers come back through SendMessageToGame to the
// bridge's OnMsgByNative in a later frame.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "bridge/mirelo_bridge.h"
#include "bridge/mirelo_plat_android.h"
#include "bridge/native_messages.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "java_vm.h"
#include "support/engine_fixture.h"

using engine::LogLevel;
using Mirelo::MireloBridge;
using Mirelo::MireloPlatAndroid;
using Strings = std::vector<std::string>;

namespace {

// Counts how often each callback ran. The returned actions hold a pointer to this object, so it
// must outlive any answer still on its way.
struct Outcomes {
    int ok = 0;
    int fail = 0;
    Mirelo::Action Ok()
    {
        return [this] { ++ok; };
    }
    Mirelo::Action Fail()
    {
        return [this] { ++fail; };
    }
};

class AndroidHost : public testsupport::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        engine::Log::SetStderrEnabled(false);
        // Reset clears both hooks, so it has to come before they are set below. Through
        // ConfigureHost it also starts the Java VM if no earlier test has.
        Reset();
        MireloPlatAndroid::currentEnv = [] { return jnitest::Env(); };
        MireloBridge::createPlat = [] { return std::make_unique<MireloPlatAndroid>(); };
    }
    void TearDown() override
    {
        EngineTest::TearDown();
        Reset();
        engine::Log::SetStderrEnabled(true);
    }
    // Brings the bridge statics, the hooks and the Java class back to a known state. A findClass
    // hook may refer to a local variable of the test that set it, so it must not carry over to the
    // next test. The last call throws away whatever the host class had recorded.
    static void Reset()
    {
        MireloBridge::ResetStatics();
        MireloPlatAndroid::currentEnv = nullptr;
        MireloPlatAndroid::findClass = nullptr;
        jnitest::ConfigureHost(nullptr, false, false);
        jnitest::TakeHostCalls();
    }

    // A bridge on its scene object that has told the host its start-up is over.
    static MireloBridge* StartedBridge()
    {
        MireloBridge* bridge
            = engine::GameObject::Create(std::string(MireloBridge::kObjectName))->AddComponent<MireloBridge>();
        // In this frame the bridge sends AppLogo, which uses up sequence number 1; requests made
        // by the tests therefore start at 2.
        Frames(1);
        return bridge;
    }
    static bool JavaExceptionPending() { return jnitest::Env()->ExceptionCheck() == JNI_TRUE; }
};

TEST_F(AndroidHost, EveryRequestIsOneOnMsgByKelvoCallWithItsSequenceMethodAndArguments)
{
    StartedBridge();
    auto* plat = MireloBridge::Plat();
    plat->AdRewardShow("Win", "Reward3X", nullptr, nullptr);
    plat->AdInterstitialShow("GameOver", nullptr, nullptr);
    plat->AppToast(std::string(MireloBridge::kAdsNotReady), 0);
    plat->AppGameExit();
    // A call without arguments leaves the space after the method name with nothing behind it, and
    // the number 0 arrives as the text "0".
    EXPECT_EQ(jnitest::TakeHostCalls(),
        (Strings{
            "1 AppLogo ",
            "2 AdRewardShow Win|Reward3X",
            "3 AdInterstitialShow GameOver",
            "4 AppToast " + std::string(MireloBridge::kAdsNotReady) + "|0",
            "5 AppGameExit ",
        }));
    // Sequence holds the number the next request will get: five calls were sent, so it stands at
    // 6.
    EXPECT_EQ(MireloBridge::Sequence, 6);
}

TEST_F(AndroidHost, AnAnswerSentInsideTheRequestReachesTheBridgeInTheNextFrame)
{
    StartedBridge();
    jnitest::ConfigureHost("1", false, false);
    Outcomes outcome;
    MireloBridge::Plat()->AdRewardShow("Revive", "Revive", outcome.Ok(), outcome.Fail());
    EXPECT_EQ(outcome.ok, 0) << "never inside the request";
    // The host has already answered "1" at this point, but the message waits in the queue, so
    // callbacks do not run in the middle of the code that made the request.
    EXPECT_EQ(Mirelo::NativeMessages::PendingCount(), 1);
    Frames(1);
    EXPECT_EQ(outcome.ok, 1);
    EXPECT_EQ(outcome.fail, 0);
}

TEST_F(AndroidHost, AnAnswerFromAThreadOfTheHostsOwnArrivesToo)
{
    StartedBridge();
    jnitest::ConfigureHost("0", true, false);
    Outcomes outcome;
    MireloBridge::Plat()->AdInterstitialShow("GameWin", outcome.Ok(), outcome.Fail());
    // Nothing here waits for the other thread, so the checks rely on its answer being queued
    // before this frame runs. "0" must then run the fail action and leave the ok action alone.
    Frames(1);
    EXPECT_EQ(outcome.ok, 0);
    EXPECT_EQ(outcome.fail, 1);
}

TEST_F(AndroidHost, AJavaExceptionInTheHostIsLoggedClearedAndTheNextCallStillGoesThrough)
{
    StartedBridge();
    // Drops the AppLogo record of the start-up, so that the list compared at the end begins with
    // number 2.
    jnitest::TakeHostCalls();
    // Set only after the start-up; otherwise AppLogo would be the call that throws, and not the
    // first toast.
    jnitest::ConfigureHost(nullptr, false, true);
    engine::LogCapture log;
    MireloBridge::Plat()->AppToast("one", 1);
    EXPECT_FALSE(JavaExceptionPending());
    EXPECT_EQ(log.Count(LogLevel::Error, "Java exception in OnMsgByKelvo"), 1);
    MireloBridge::Plat()->AppToast("two", 2);
    // The call that threw is recorded too and keeps its number, so the second toast is 3.
    EXPECT_EQ(jnitest::TakeHostCalls(), (Strings{"2 AppToast one|1", "3 AppToast two|2"}));
}

TEST_F(AndroidHost, WithoutAJavaEnvironmentRequestsAreDroppedWithALogLine)
{
    // Has to come after SetUp, which installs the hook, and before the bridge starts, so that
    // AppLogo also finds no environment.
    MireloPlatAndroid::currentEnv = nullptr;
    engine::LogCapture log;
    StartedBridge();
    MireloBridge::Plat()->AppGameExit();
    // Two requests fail here, AppLogo and AppGameExit, yet the error is expected once; the
    // warning, in contrast, names the dropped request.
    EXPECT_EQ(log.Count(LogLevel::Error, "no Java environment"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "host unreachable; dropped AppGameExit"), 1);
    EXPECT_TRUE(jnitest::TakeHostCalls().empty());
}

TEST_F(AndroidHost, TheClassLoaderHookIsAskedForTheHostClassByItsDottedName)
{
    Strings asked;
    MireloPlatAndroid::findClass = [&asked](JNIEnv* env, const char* dotted) {
        asked.emplace_back(dotted);
        // FindClass wants slashes, while the hook is handed the dotted form that Java class
        // loaders use, so the name is spelled out again here.
        return env->FindClass("com/mirelo/kelvo/app/MireloBridge");
    };
    StartedBridge();
    EXPECT_EQ(asked, (Strings{"com.mirelo.kelvo.app.MireloBridge"}));
    EXPECT_EQ(jnitest::TakeHostCalls(), (Strings{"1 AppLogo "}));
}

// className is in the slashed form for FindClass; logged is the text looked for in the error line.
struct BrokenHostCase {
    const char* className;
    const char* logged;
};

class BrokenHostClass : public AndroidHost, public ::testing::WithParamInterface<BrokenHostCase> {};

TEST_P(BrokenHostClass, IsLoggedOnceAndEveryRequestIsDropped)
{
    // The lambda needs no capture because GetParam is static. The hook is set before the bridge
    // starts, so the very first request already meets the broken class.
    MireloPlatAndroid::findClass = [](JNIEnv* env, const char*) { return env->FindClass(GetParam().className); };
    engine::LogCapture log;
    StartedBridge();
    MireloBridge::Plat()->AdRewardShow("Gift", "AddKey", nullptr, nullptr);
    // A failed class or method lookup leaves a Java exception pending; this checks that it was
    // cleared and cannot upset later JNI calls.
    EXPECT_FALSE(JavaExceptionPending());
    EXPECT_EQ(log.Count(LogLevel::Error, GetParam().logged), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "dropped AdRewardShow"), 1);
    EXPECT_TRUE(jnitest::TakeHostCalls().empty());
}

// The two cases break different steps: the first class does not exist, while the second is found
// but lacks the method.
INSTANTIATE_TEST_SUITE_P(AndroidHost, BrokenHostClass,
    ::testing::Values(BrokenHostCase{"com/mirelo/kelvo/app/NoSuchHost", "class not found"},
        BrokenHostCase{"java/lang/Object", "has no OnMsgByKelvo(int, String, String[])"}));

}  // namespace
