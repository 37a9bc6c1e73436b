/*
 * Runs the desktop host behind a real bridge and checks when and how it answers advert, toast and
 * exit requests. Host settings are put into Defaults() before the bridge starts; requests then go
 * out through MireloBridge::Plat(), and stepping frames brings the answers back as messages to the
 * bridge object. Outcomes counts which callback ran and TakeCalls() shows what was sent. The
 * policy tests put a spy at the receiving end to compare the answers themselves.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "bridge/mirelo_bridge.h"
#include "bridge/mirelo_plat_desktop.h"
#include "bridge_fixture.h"
#include "engine/core/component.h"
#include "engine/core/log.h"

using engine::LogLevel;
using Mirelo::HostCall;
using Mirelo::HostPolicy;
using Mirelo::JsonValue;
using Mirelo::MireloBridge;
using Mirelo::MireloPlatDesktop;

namespace {

using bridgetest::BridgeTest;
using bridgetest::Outcomes;

// Takes the host's answers in place of the bridge, to see them as sent.
class AnswerSpy : public engine::Component, public Mirelo::INativeMessageReceiver {
public:
    // In order of arrival.
    std::vector<JsonValue> answers;
    bool OnNativeMessage(std::string_view, const std::string& text) override
    {
        // Kept parsed, so the comparison is by value and not by the spacing of the text.
        answers.push_back(JsonValue::parse(text));
        // Every operation name counts as taken, so a message under an unexpected name is recorded
        // too.
        return true;
    }
};

// Asks for a rewarded advert in its Update of the given frame.
class Requester : public engine::Component {
public:
    // Compared for equality with the frame counter, so it must name a frame still to come; one
    // already past never fires.
    unsigned long long atFrame = 0;
    // Borrowed from the test. The callbacks made from it keep its address, so it must outlive the
    // answer.
    Outcomes* outcome = nullptr;
    void Update() override
    {
        if (engine::Time::frameCount() == atFrame)
            MireloBridge::Plat()->AdRewardShow("Win", "Reward3X", outcome->Ok(), outcome->Fail());
    }
};

using DesktopHost = BridgeTest;

TEST_F(DesktopHost, AnAnswerNeverArrivesInsideTheRequest)
{
    StartedBridge();
    Outcomes outcome;
    MireloBridge::Plat()->AdRewardShow("Win", "Reward3X", outcome.Ok(), outcome.Fail());
    // The default policy answers with success, yet nothing has run when the request returns; the
    // callback comes with the frames after it.
    EXPECT_EQ(outcome.ok, 0);
    Frames(2);
    EXPECT_EQ(outcome.ok, 1);
}

TEST_F(DesktopHost, ARequestMadeEarlierInAFrameIsAnsweredInALaterFrame)
{
    // The requester steps before the bridge in every frame.
    Outcomes outcome;
    auto* requester = engine::GameObject::Create("Game")->AddComponent<Requester>();
    // Set before StartedBridge(), because that runs a frame and with it this object's Update.
    requester->outcome = &outcome;
    StartedBridge();
    // The start-up frame is already over, so the count plus one is the frame that the next
    // Frames(1) runs.
    requester->atFrame = engine::Time::frameCount() + 1;

    Frames(1);
    EXPECT_EQ(TakeCalls().size(), 1u) << "the request was made in this frame";
    // The bridge steps after the requester in this same frame, and still the answer is held back
    // until the next one.
    EXPECT_EQ(outcome.ok, 0);
    Frames(1);
    EXPECT_EQ(outcome.ok, 1);
}

// One host policy, one kind of advert, and the messages the receiver must get for them.
struct PolicyCase {
    HostPolicy policy;
    bool rewarded;
    // Compared as a whole, so order and number count; an empty list means the host must stay
    // silent.
    std::vector<JsonValue> answers;
};

class Policies : public BridgeTest, public ::testing::WithParamInterface<PolicyCase> {};

TEST_P(Policies, AnswerAsTheProtocolPrescribes)
{
    MireloPlatDesktop::Defaults().policy = GetParam().policy;
    // Sends the answers to the spy's object. The bridge is still needed to make the request, but
    // would otherwise take the answers itself.
    MireloPlatDesktop::Defaults().bridgeObject = "Spy";
    auto* spy = engine::GameObject::Create("Spy")->AddComponent<AnswerSpy>();
    StartedBridge();
    if (GetParam().rewarded)
        MireloBridge::Plat()->AdRewardShow("Win", "Reward3X", nullptr, nullptr);
    else
        MireloBridge::Plat()->AdInterstitialShow("GameWin", nullptr, nullptr);
    // Ten frames leave time for an answer too many, and give the silence of the Never policy some
    // weight.
    Frames(10);
    EXPECT_EQ(spy->answers, GetParam().answers);
}

const JsonValue kRewardOk = {{"Method", "CbAdRewardRst"}, {"IsOk", 1}};
const JsonValue kRewardFail = {{"Method", "CbAdRewardRst"}, {"IsOk", 0}};
const JsonValue kInterstitialOk = {{"Method", "CbAdInterstitialRst"}, {"IsOk", 1}};
const JsonValue kInterstitialFail = {{"Method", "CbAdInterstitialRst"}, {"IsOk", 0}};
const JsonValue kNoFill = {{"Method", "CbAdRewardNoFill"}};

// A rewarded advert without fill gets two messages, the no-fill report and then a failed result,
// so the caller's failure callback still runs. An interstitial has no such report and simply
// fails.
INSTANTIATE_TEST_SUITE_P(DesktopHost, Policies,
    ::testing::Values(PolicyCase{HostPolicy::Ok, true, {kRewardOk}},
        PolicyCase{HostPolicy::Ok, false, {kInterstitialOk}}, PolicyCase{HostPolicy::Fail, true, {kRewardFail}},
        PolicyCase{HostPolicy::Fail, false, {kInterstitialFail}},
        PolicyCase{HostPolicy::NoFill, true, {kNoFill, kRewardFail}},
        PolicyCase{HostPolicy::NoFill, false, {kInterstitialFail}}, PolicyCase{HostPolicy::Never, true, {}},
        PolicyCase{HostPolicy::Never, false, {}}));

TEST_F(DesktopHost, WithNoFillThePlayerSeesTheToastAndTheCallerHearsOfTheFailure)
{
    MireloPlatDesktop::Defaults().policy = HostPolicy::NoFill;
    std::vector<std::string> toasts;
    MireloPlatDesktop::Defaults().showToast = [&](const std::string& text, int) { toasts.push_back(text); };
    StartedBridge();
    Outcomes outcome;
    MireloBridge::Plat()->AdRewardShow("Gift", "AddKey", outcome.Ok(), outcome.Fail());
    EXPECT_FALSE(Host().AdvertShowing()) << "there is no advert to show";
    Frames(3);
    EXPECT_EQ(toasts, (std::vector<std::string>{std::string(MireloBridge::kAdsNotReady)}));
    EXPECT_EQ(outcome.fail, 1);
    EXPECT_EQ(outcome.ok, 0);
    // The second call is the bridge's own: the no-fill report made it ask the host for a toast.
    const std::vector<HostCall> calls = TakeCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].method, "AppToast");
}

TEST_F(DesktopHost, ANeverAnsweringHostLeavesTheCallerWaiting)
{
    MireloPlatDesktop::Defaults().policy = HostPolicy::Never;
    StartedBridge();
    Outcomes outcome;
    MireloBridge::Plat()->AdRewardShow("Revive", "Revive", outcome.Ok(), outcome.Fail());
    Frames(120);
    EXPECT_EQ(outcome.ok + outcome.fail, 0);
    EXPECT_FALSE(Host().AdvertShowing());
}

TEST_F(DesktopHost, TheAdvertPanelShowsForItsTimeBeforeTheAnswer)
{
    MireloPlatDesktop::Defaults().advertSeconds = 0.5f;
    StartedBridge();
    Outcomes outcome;
    MireloBridge::Plat()->AdInterstitialShow("GameOver", outcome.Ok(), outcome.Fail());
    EXPECT_TRUE(Host().AdvertShowing());
    ASSERT_NE(Host().CurrentAdvert(), nullptr);
    EXPECT_EQ(Host().CurrentAdvert()->scene, "GameOver");

    // Two frames of 0.25 s take only 0.25 s off the 0.5 s, so one of them does not count towards
    // the panel's time.
    Frames(2, 0.25f);
    EXPECT_TRUE(Host().AdvertShowing());
    EXPECT_FLOAT_EQ(Host().CurrentAdvert()->remaining, 0.25f);
    EXPECT_EQ(outcome.ok, 0);

    // The last 0.25 s runs out within these two frames, and the answer has been delivered by their
    // end.
    Frames(2, 0.25f);
    EXPECT_FALSE(Host().AdvertShowing());
    EXPECT_EQ(outcome.ok, 1);
}

TEST_F(DesktopHost, ClosingARewardedAdvertEarlyEarnsNothing)
{
    // Long enough for the panel to be still open when the test closes it.
    MireloPlatDesktop::Defaults().advertSeconds = 5;
    StartedBridge();
    Outcomes outcome;
    MireloBridge::Plat()->AdRewardShow("LuckyActor", "VideoCoin", outcome.Ok(), outcome.Fail());
    Frames(3);
    Host().CloseAdvert();
    Frames(2);
    EXPECT_EQ(outcome.fail, 1);
    EXPECT_EQ(outcome.ok, 0);
    EXPECT_FALSE(Host().AdvertShowing());
}

TEST_F(DesktopHost, AdvertsAskedForTogetherShowOneAfterTheOther)
{
    MireloPlatDesktop::Defaults().advertSeconds = 0.5f;
    StartedBridge();
    Outcomes interstitial, reward;
    MireloBridge::Plat()->AdInterstitialShow("GameWin", interstitial.Ok(), interstitial.Fail());
    MireloBridge::Plat()->AdRewardShow("Win", "Reward3X", reward.Ok(), reward.Fail());
    // As with a single advert of 0.5 s, four frames see the first one shown and answered. The
    // second waited its turn and is now the current one, with its own time still to run.
    Frames(4, 0.25f);
    EXPECT_EQ(interstitial.ok, 1);
    EXPECT_EQ(reward.ok, 0);
    EXPECT_EQ(Host().CurrentAdvert()->portal, "Reward3X");
    Frames(3, 0.25f);
    EXPECT_EQ(reward.ok, 1);
}

TEST_F(DesktopHost, TheToastRequestShowsItsTextOrLogsIt)
{
    StartedBridge();
    engine::LogCapture log;
    MireloBridge::Plat()->AppToast("Saved", 2);
    EXPECT_TRUE(log.Contains("Toast: Saved"));

    std::vector<std::string> shown;
    // Changes the running host and not Defaults(); the very next toast goes to the new function
    // and no longer to the log.
    Host().settings().showToast
        = [&](const std::string& text, int time) { shown.push_back(text + "/" + std::to_string(time)); };
    MireloBridge::Plat()->AppToast("Again", 2);
    EXPECT_EQ(shown, (std::vector<std::string>{"Again/2"}));
}

TEST_F(DesktopHost, TheExitRequestQuits)
{
    int quits = 0;
    MireloPlatDesktop::Defaults().quit = [&] { ++quits; };
    StartedBridge();
    EXPECT_FALSE(Host().ExitRequested());
    MireloBridge::Plat()->AppGameExit();
    // Unlike an advert answer, the exit takes effect inside the request: no frame runs before
    // these checks.
    EXPECT_TRUE(Host().ExitRequested());
    EXPECT_EQ(quits, 1);
}

TEST_F(DesktopHost, HostCallsAreTakenOnceInTheStateLineShape)
{
    // StartedBridge() would take the AppLogo call away, and this test needs it as number 1.
    MakeBridge();
    Frames(1);
    MireloBridge::Plat()->AdRewardShow("Win", "Reward3X", nullptr, nullptr);
    const std::vector<HostCall> calls = TakeCalls();
    ASSERT_EQ(calls.size(), 2u);
    // Compared as text, so the order of the keys and the lack of blanks are part of the format.
    EXPECT_EQ(calls[0].ToJsonText(), R"({"seq":1,"method":"AppLogo","args":[]})");
    EXPECT_EQ(calls[1].ToJsonText(), R"({"seq":2,"method":"AdRewardShow","args":["Win","Reward3X"]})");
    EXPECT_EQ(calls[1].ToJson(), JsonValue::parse(calls[1].ToJsonText()));
    EXPECT_TRUE(TakeCalls().empty());
}

TEST(DesktopHostPolicy, ReadsTheCommandLineWords)
{
    // Each policy's name must parse back to the same policy.
    for (HostPolicy p : {HostPolicy::Ok, HostPolicy::Fail, HostPolicy::NoFill, HostPolicy::Never})
        EXPECT_EQ(Mirelo::ParseHostPolicy(Mirelo::HostPolicyName(p)), p);
    // Words are case-sensitive, and an unknown or empty one gives no value instead of a default
    // policy.
    EXPECT_FALSE(Mirelo::ParseHostPolicy("OK").has_value());
    EXPECT_FALSE(Mirelo::ParseHostPolicy("").has_value());
}

}  // namespace
