/*
 * Drives the bridge from both ends: requests made through MireloBridge::Plat() are checked as
 * numbered host calls, and JSON messages handed to OnMsgByNative are checked by the callbacks they
 * run. A typical test calls StartedBridge(), which uses up number 1, makes a request and passes
 * the answer in with Message(). No frame runs in between, so the desktop host's own answer cannot
 * get there first. Ins and Sequence are static, which is why the fixture resets the bridge around
 * each test.
 */
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

#include "bridge/mirelo_bridge.h"
#include "bridge_fixture.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

using engine::LogLevel;
using Mirelo::HostCall;
using Mirelo::MireloBridge;

namespace {

using bridgetest::BridgeTest;
using bridgetest::Outcomes;

using HostBridge = BridgeTest;

TEST_F(HostBridge, StartUpTellsTheHostTheLogoIsOverWithSequenceOne)
{
    MakeBridge();
    EXPECT_TRUE(TakeCalls().empty()) << "start-up waits for the first frame";
    Frames(1);
    EXPECT_EQ(TakeCalls(), (std::vector<HostCall>{{1, "AppLogo", {}}}));
    // Sequence holds the next number to give out, so one call made leaves it at 2.
    EXPECT_EQ(MireloBridge::Sequence, 2);
}

TEST_F(HostBridge, EachRequestIsOneNumberedHostCallWithItsArguments)
{
    StartedBridge();
    auto* plat = MireloBridge::Plat();
    plat->AdRewardShow("Win", "Reward3X", nullptr, nullptr);
    plat->AdInterstitialShow("GameOver", nullptr, nullptr);
    plat->AppToast("Hello", 3);
    plat->AppGameExit();
    plat->AppLogoOver();
    // Numbers go on from 2 because start-up used 1. Arguments travel as text, so the toast time 3
    // becomes "3", and AppLogoOver goes out under the method name AppLogo.
    EXPECT_EQ(TakeCalls(),
        (std::vector<HostCall>{
            {2, "AdRewardShow", {"Win", "Reward3X"}},
            {3, "AdInterstitialShow", {"GameOver"}},
            {4, "AppToast", {"Hello", "3"}},
            {5, "AppGameExit", {}},
            {6, "AppLogo", {}},
        }));
}

// One answer to a rewarded request and how often each callback must run for it.
struct RewardCase {
    const char* message;
    int ok, fail;
};

class RewardResults : public BridgeTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardResults, RunTheSuccessCallbackOnlyWhenIsOkReadsAsOne)
{
    StartedBridge();
    Outcomes outcome;
    MireloBridge::Plat()->AdRewardShow("Revive", "Revive", outcome.Ok(), outcome.Fail());
    Message(GetParam().message);
    EXPECT_EQ(outcome.ok, GetParam().ok) << GetParam().message;
    EXPECT_EQ(outcome.fail, GetParam().fail) << GetParam().message;
}

// Only a value that reads as the integer 1 is a success, quoted or not; 2, true and "ok" are
// failures. A missing IsOk reads as 0, so such an answer still ends the request with a failure and
// does not leave the caller waiting.
INSTANTIATE_TEST_SUITE_P(HostBridge, RewardResults,
    ::testing::Values(RewardCase{R"({"Method":"CbAdRewardRst","IsOk":1})", 1, 0},
        RewardCase{R"({"Method":"CbAdRewardRst","IsOk":"1"})", 1, 0}, RewardCase{R"({"Method":"CbAdRewardRst"})", 0, 1},
        RewardCase{R"({"Method":"CbAdRewardRst","IsOk":0})", 0, 1},
        RewardCase{R"({"Method":"CbAdRewardRst","IsOk":2})", 0, 1},
        RewardCase{R"({"Method":"CbAdRewardRst","IsOk":true})", 0, 1},
        RewardCase{R"({"Method":"CbAdRewardRst","IsOk":"ok"})", 0, 1}));

TEST_F(HostBridge, AGameOverInterstitialWithOnlyASuccessCallbackRunsItOnSuccessAndNothingOnFailure)
{
    StartedBridge();
    Outcomes outcome;
    // The failure callback may be left null.
    MireloBridge::Plat()->AdInterstitialShow("GameOver", outcome.Ok(), nullptr);
    Message(R"({"Method":"CbAdInterstitialRst","IsOk":1})");
    EXPECT_EQ(outcome.ok, 1);
    Message(R"({"Method":"CbAdInterstitialRst","IsOk":0})");
    EXPECT_EQ(outcome.ok, 1);
}

// The two kinds keep their callbacks apart, so a rewarded request made while an interstitial is
// waiting does not push out the interstitial's callbacks.
TEST_F(HostBridge, EachKindOfRequestReplacesOnlyItsOwnCallbacks)
{
    StartedBridge();
    Outcomes interstitial, reward;
    MireloBridge::Plat()->AdInterstitialShow("GameWin", interstitial.Ok(), interstitial.Fail());
    MireloBridge::Plat()->AdRewardShow("Gift", "AddKey", reward.Ok(), reward.Fail());
    Message(R"({"Method":"CbAdInterstitialRst","IsOk":1})");
    Message(R"({"Method":"CbAdRewardRst","IsOk":0})");
    EXPECT_EQ(interstitial.ok, 1);
    EXPECT_EQ(reward.fail, 1);
    EXPECT_EQ(interstitial.fail + reward.ok, 0);
}

TEST_F(HostBridge, EachRequestIsAnsweredAtMostOnce)
{
    // A request of one kind, the answers sent to it in order, and the callback counts after all of
    // them.
    struct Case {
        bool rewarded;
        std::vector<std::string> answers;
        int ok, fail;
    };
    const std::string rewardOk = R"({"Method":"CbAdRewardRst","IsOk":1})";
    const std::string rewardFail = R"({"Method":"CbAdRewardRst","IsOk":0})";
    const std::string shownOk = R"({"Method":"CbAdInterstitialRst","IsOk":1})";
    const std::string shownFail = R"({"Method":"CbAdInterstitialRst","IsOk":0})";
    // The first answer of the matching kind decides and uses up both callbacks: a failure followed
    // by a success counts as one failure and no success. An answer of the other kind does not use
    // up the request, so in the fourth case the reward still succeeds after an interstitial result
    // came first.
    for (const Case& c : {
             Case{true, {rewardOk, rewardOk, rewardOk, rewardOk, rewardOk}, 1, 0},
             Case{true, {rewardFail, rewardOk}, 0, 1},
             Case{true, {rewardOk, rewardFail}, 1, 0},
             Case{true, {shownOk, rewardOk, shownOk}, 1, 0},
             Case{false, {shownOk, shownFail, shownOk}, 1, 0},
             Case{false, {rewardOk, shownFail, shownOk}, 0, 1},
         }) {
        StartedBridge();
        Outcomes outcome;
        if (c.rewarded)
            MireloBridge::Plat()->AdRewardShow("Win", "Reward3X", outcome.Ok(), outcome.Fail());
        else
            MireloBridge::Plat()->AdInterstitialShow("GameWin", outcome.Ok(), outcome.Fail());
        for (const std::string& answer : c.answers) Message(answer);
        EXPECT_EQ(outcome.ok, c.ok) << c.answers.size() << " answers, first " << c.answers[0];
        EXPECT_EQ(outcome.fail, c.fail) << c.answers.size() << " answers, first " << c.answers[0];
        // Each round needs a fresh engine: a bridge left over from the last one would make the new
        // one remove itself. The reset also comes while outcome is still alive, as the callbacks
        // hold its address.
        ResetEngine();
        ResetBridge();
    }
}

TEST_F(HostBridge, AnAnswerWithNoRequestWaitingIsIgnored)
{
    StartedBridge();
    Outcomes outcome;
    MireloBridge::Plat()->AdRewardShow("Revive", "Revive", outcome.Ok(), outcome.Fail());
    Message(R"({"Method":"CbAdRewardRst","IsOk":0})");
    // A new request: its callbacks wait afresh, and its answer runs them once.
    Outcomes next;
    MireloBridge::Plat()->AdRewardShow("Win", "Reward3X", next.Ok(), next.Fail());
    Message(R"({"Method":"CbAdRewardRst","IsOk":1})");
    // A repeat with nothing waiting any more; it must not run the callback a second time.
    Message(R"({"Method":"CbAdRewardRst","IsOk":1})");
    // The failed request keeps its single failure, untouched by the later successes.
    EXPECT_EQ(outcome.fail, 1);
    EXPECT_EQ(outcome.ok, 0);
    EXPECT_EQ(next.ok, 1);
}

TEST_F(HostBridge, ReturningFromTheHomeScreenAsksForAnInterstitialAndDropsTheWaitingCallbacks)
{
    StartedBridge();
    Outcomes outcome;
    MireloBridge::Plat()->AdInterstitialShow("GameOver", outcome.Ok(), outcome.Fail());
    TakeCalls();
    Message(R"({"Method":"CbAppResumeByHome"})");
    // Start-up was number 1 and the GameOver request number 2, so the bridge's own request is
    // number 3.
    EXPECT_EQ(TakeCalls(), (std::vector<HostCall>{{3, "AdInterstitialShow", {"HomeResume"}}}));

    // The HomeResume request took the place of the GameOver one and brought no callbacks, so
    // neither result reaches the first caller.
    Message(R"({"Method":"CbAdInterstitialRst","IsOk":1})");
    Message(R"({"Method":"CbAdInterstitialRst","IsOk":0})");
    EXPECT_EQ(outcome.ok + outcome.fail, 0);
}

TEST_F(HostBridge, NoRewardedAdvertShowsTheToastAndRunsNoRewardCallback)
{
    StartedBridge();
    Outcomes outcome;
    MireloBridge::Plat()->AdRewardShow("LuckyActor", "VideoActor", outcome.Ok(), outcome.Fail());
    TakeCalls();
    Message(R"({"Method":"CbAdRewardNoFill"})");
    const std::vector<HostCall> calls = TakeCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].method, "AppToast");
    // "ready" is followed by the full-width comma U+FF0C and no blank.
    EXPECT_EQ(calls[0].args,
        (std::vector<std::string>{"Ads is not ready\xEF\xBC\x8Cplease try later or check your network.", "0"}));
    // The no-fill report only shows the toast and settles nothing; the callbacks go on waiting for
    // a result message.
    EXPECT_EQ(outcome.ok + outcome.fail, 0);
}

// Texts that are valid JSON but name no operation the bridge knows.
class IgnoredMessages : public BridgeTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(IgnoredMessages, ChangeNothing)
{
    StartedBridge();
    Outcomes interstitial, reward;
    MireloBridge::Plat()->AdInterstitialShow("GameWin", interstitial.Ok(), interstitial.Fail());
    MireloBridge::Plat()->AdRewardShow("Win", "Reward3X", reward.Ok(), reward.Fail());
    TakeCalls();
    // Capture starts after the requests, so only what the message itself logs is counted.
    engine::LogCapture log;

    Message(GetParam());

    EXPECT_EQ(interstitial.ok + interstitial.fail + reward.ok + reward.fail, 0);
    EXPECT_TRUE(TakeCalls().empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // The stored callbacks are still the ones of the requests.
    Message(R"({"Method":"CbAdRewardRst","IsOk":1})");
    EXPECT_EQ(reward.ok, 1);
}

// Method names must match exactly: a small first letter or a trailing blank makes them unknown.
// JSON that is no object, such as 5 or null, is passed over like an object without a Method, and
// is not an error.
INSTANTIATE_TEST_SUITE_P(HostBridge, IgnoredMessages,
    ::testing::Values("{}", R"({"Method":"SomethingNew","IsOk":1})", R"({"Method":"cbAdRewardRst","IsOk":1})",
        R"({"Method":"CbAdRewardRst ","IsOk":1})", R"({"Method":""})", R"({"Method":1})", "[]", "5", R"("text")",
        "null"));

// Texts that do not parse as JSON at all, which, unlike an unknown method, are reported.
class BrokenMessages : public BridgeTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BrokenMessages, AreLoggedAsErrorsAndDispatchNothing)
{
    StartedBridge();
    Outcomes reward;
    MireloBridge::Plat()->AdRewardShow("Win", "Reward3X", reward.Ok(), reward.Fail());
    engine::LogCapture log;

    Message(GetParam());

    EXPECT_EQ(log.Count(LogLevel::Error, "OnMsgByNative"), 1) << GetParam();
    EXPECT_EQ(reward.ok + reward.fail, 0);
    // The bridge goes on taking messages.
    Message(R"({"Method":"CbAdRewardRst","IsOk":1})");
    EXPECT_EQ(reward.ok, 1);
}

// Among these are a missing closing brace, a comma before the brace, a brace too many and bytes
// that are not UTF-8. The text with the extra brace begins with a complete success answer, so it
// shows that the whole text must parse before anything is dispatched.
INSTANTIATE_TEST_SUITE_P(HostBridge, BrokenMessages,
    ::testing::Values("", "{", "not json", R"({"Method":"CbAdRewardRst","IsOk":1)", R"({"Method":"CbAdRewardRst",})",
        "{\"Method\":\"CbAdRewardRst\",\"IsOk\":1}}", "\xFF\xFE"));

TEST_F(HostBridge, BrokenMessagesThroughTheFrameLoopAreLoggedAndTheGameGoesOn)
{
    StartedBridge();
    engine::LogCapture log;
    // Goes through the queue and the lookup by name, where the other broken texts are handed
    // straight to the bridge.
    Mirelo::NativeMessages::Send("MireloBridge", "OnMsgByNative", "{broken");
    Frames(2);
    // The delivery also logs a receiver that throws, and still the broken text is reported only
    // once.
    EXPECT_EQ(log.Count(LogLevel::Error, "OnMsgByNative"), 1);
}

TEST_F(HostBridge, StateBannerAndNativeAdvertReportsReachTheirCallbacksWithTheirFields)
{
    MireloBridge* bridge = StartedBridge();
    std::vector<std::string> seen;
    bridge->CBAdVideoState = [&](int state) { seen.push_back("state " + std::to_string(state)); };
    bridge->CBAdBannerShow = [&](const std::string& scene, int w, int h) {
        seen.push_back("banner " + scene + " " + std::to_string(w) + "x" + std::to_string(h));
    };
    bridge->CBAdNativeShow = [&](const std::string& scene, int w, int h) {
        seen.push_back("native " + scene + " " + std::to_string(w) + "x" + std::to_string(h));
    };
    Message(R"({"Method":"CbAdVideoState","State":"3"})");
    Message(R"({"Method":"CbAdBannerShow","Scene":"Home","Width":320,"Height":"50"})");
    Message(R"({"Method":"CbAdNativeShow"})");
    // Quoted numbers arrive as ints. The native report has no fields, so its scene is empty and
    // both sizes are 0, which explains the two blanks in "native  0x0".
    EXPECT_EQ(seen, (std::vector<std::string>{"state 3", "banner Home 320x50", "native  0x0"}));
}

TEST_F(HostBridge, MessagesWhoseCallbacksAreUnsetAreSkippedQuietly)
{
    MireloBridge* bridge = StartedBridge();
    // The bridge fills these two itself, for the HomeResume request and the toast, so they have to
    // be cleared by hand. The other callbacks stay unset here because no request was made.
    bridge->CBAppHomeResume = nullptr;
    bridge->CBAdRewardNoFill = nullptr;
    engine::LogCapture log;
    for (const char* m : {R"({"Method":"CbAppResumeByHome"})", R"({"Method":"CbAdSplashClose"})",
             R"({"Method":"CbAdRewardNoFill"})", R"({"Method":"CbAdInterstitialRst","IsOk":1})",
             R"({"Method":"CbAdRewardRst","IsOk":0})", R"({"Method":"CbAdVideoState","State":1})",
             R"({"Method":"CbAdBannerShow"})", R"({"Method":"CbAdNativeShow"})"})
        Message(m);
    EXPECT_TRUE(TakeCalls().empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(HostBridge, AReplyHandlerKeyedBySequenceTakesTheMessageOnceInsteadOfTheMethod)
{
    MireloBridge* bridge = StartedBridge();
    Outcomes reward;
    MireloBridge::Plat()->AdRewardShow("Win", "Reward3X", reward.Ok(), reward.Fail());
    std::vector<std::string> replies;
    // The key 7 is the test's own choice and has nothing to do with the number of the advert
    // request, which is 2.
    bridge->Callbacks[7] = [&](const Mirelo::JsonValue& msg) { replies.push_back(msg.value("Extra", "")); };

    // The quoted "7" still finds the integer key. A handler that matches comes before the method,
    // so the reward callback does not run although IsOk is 1.
    Message(R"({"Sequence":"7","Method":"CbAdRewardRst","IsOk":1,"Extra":"x"})");
    EXPECT_EQ(replies, (std::vector<std::string>{"x"}));
    EXPECT_EQ(reward.ok, 0);
    // The handler was removed on use, so it can answer only once.
    EXPECT_TRUE(bridge->Callbacks.empty());

    // With the handler gone, the same message is dispatched by its method.
    Message(R"({"Sequence":7,"Method":"CbAdRewardRst","IsOk":1})");
    EXPECT_EQ(reward.ok, 1);
}

TEST_F(HostBridge, AFailingReplyHandlerIsLoggedAndRemoved)
{
    MireloBridge* bridge = StartedBridge();
    bridge->Callbacks[3] = [](const Mirelo::JsonValue&) { throw std::runtime_error("reply broke"); };
    // An empty handler must be removed like any other, and must not be called.
    bridge->Callbacks[4] = nullptr;
    engine::LogCapture log;
    // The exception has to be caught inside the bridge; otherwise it would come out of this call
    // and end the test here.
    Message(R"({"Sequence":3})");
    Message(R"({"Sequence":4,"Method":"CbAdRewardRst"})");
    EXPECT_EQ(log.Count(LogLevel::Error, "reply broke"), 1);
    EXPECT_TRUE(bridge->Callbacks.empty());
}

TEST_F(HostBridge, ACallbackMayMakeTheNextRequestOfItsKind)
{
    StartedBridge();
    Outcomes second;
    int firstRuns = 0;
    // Captured by value, so it lives inside the callback. Reading it after the nested request
    // shows that storing new callbacks does not destroy the one still running.
    std::string kept = "the first callback's own state";
    MireloBridge::Plat()->AdRewardShow(
        "Win", "Reward3X",
        [&, kept] {
            ++firstRuns;
            MireloBridge::Plat()->AdRewardShow("Gift", "AddKey", second.Ok(), second.Fail());
            EXPECT_EQ(kept, "the first callback's own state");
        },
        nullptr);
    Message(R"({"Method":"CbAdRewardRst","IsOk":1})");
    // Belongs to the request made inside the first callback. The bridge must let go of the old
    // callbacks before it runs one; clearing them afterwards would wipe out the new request and
    // leave second.ok at 0.
    Message(R"({"Method":"CbAdRewardRst","IsOk":1})");
    EXPECT_EQ(firstRuns, 1);
    EXPECT_EQ(second.ok, 1);
}

TEST_F(HostBridge, ASecondBridgeRemovesItselfAndMessagesKeepReachingTheFirst)
{
    // The host stays silent: every answer here is sent by the test.
    Mirelo::MireloPlatDesktop::Defaults().policy = Mirelo::HostPolicy::Never;
    MireloBridge* first = StartedBridge();
    MireloBridge* second = MakeBridge();
    // Holds before any frame has run: the second bridge does not take over Ins even for a moment.
    EXPECT_EQ(MireloBridge::Ins, first);

    Outcomes reward;
    MireloBridge::Plat()->AdRewardShow("Revive", "Revive", reward.Ok(), reward.Fail());
    // Addressed by name while the copy is still there, a message finds the first.
    EXPECT_EQ(Mirelo::NativeMessages::FindReceiverObject("MireloBridge"), first->gameObject());
    // Handed to the copy before it is gone, a message still belongs to the first.
    second->OnMsgByNative(R"({"Method":"CbAdRewardRst","IsOk":1})");
    // The copy's object is gone from the scene by the end of this frame.
    Frames(1);

    EXPECT_EQ(MireloBridge::Ins, first);
    ASSERT_EQ(engine::Scene::Current().Roots().size(), 1u);
    EXPECT_EQ(engine::Scene::Current().Roots()[0].get(), first->gameObject());
    // The copy made no start-up call of its own.
    EXPECT_EQ(TakeCalls(), (std::vector<HostCall>{{2, "AdRewardShow", {"Revive", "Revive"}}}));

    Outcomes again;
    MireloBridge::Plat()->AdRewardShow("Revive", "Revive", again.Ok(), again.Fail());
    // Sent by name through the queue this time, so the lookup must find the first bridge now that
    // the copy is gone.
    Mirelo::NativeMessages::Send("MireloBridge", "OnMsgByNative", R"({"Method":"CbAdRewardRst","IsOk":0})");
    Frames(1);
    // The first request was settled by the message handed to the copy, so this failure reaches
    // only the second request.
    EXPECT_EQ(reward.ok, 1);
    EXPECT_EQ(reward.fail, 0);
    EXPECT_EQ(again.fail, 1);
}

TEST_F(HostBridge, WithoutABridgeRequestsAreLoggedAndDropped)
{
    engine::LogCapture log;
    // Plat() can be used before there is a bridge; the request ends in a warning and not in a
    // crash.
    MireloBridge::Plat()->AdRewardShow("Win", "Reward3X", nullptr, nullptr);
    MireloBridge::Plat()->AppGameExit();
    EXPECT_EQ(log.Count(LogLevel::Warning, "No host bridge"), 2);
    // A dropped request uses up no number, so the first call of a later bridge is still number 1.
    EXPECT_EQ(MireloBridge::Sequence, 1);
}

TEST_F(HostBridge, TheBridgeLeavesWithItsObjectAndANewOneCanTakeOver)
{
    MireloBridge* first = StartedBridge();
    engine::Destroy(first->gameObject());
    // Destruction is complete only after a frame, and by then Ins must be cleared so that a new
    // bridge can claim it.
    Frames(1);
    EXPECT_EQ(MireloBridge::Ins, nullptr);

    MireloBridge* next = MakeBridge();
    Frames(1);
    EXPECT_EQ(MireloBridge::Ins, next);
    // Numbers are never reused.
    EXPECT_EQ(TakeCalls(), (std::vector<HostCall>{{2, "AppLogo", {}}}));
}

}  // namespace
