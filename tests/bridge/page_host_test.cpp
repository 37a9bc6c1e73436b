/*
 * Puts a page plat behind the bridge whose send function appends each JSON text to a vector, so a
 * test can read what would go to the page. Requests go in through MireloBridge::Plat(), and
 * answers return through NativeMessages::Send under the bridge object's name.
 */
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "bridge/mirelo_bridge.h"
#include "bridge/mirelo_plat_page.h"
#include "bridge/native_messages.h"
#include "bridge_fixture.h"

using Mirelo::JsonValue;
using Mirelo::MireloBridge;

namespace {

// The browser build's page host: every call as one JSON text to the page,
// answers as messages to the bridge, as a page's advert SDK would send them.
class PageHost : public bridgetest::BridgeTest {
protected:
    void SetUp() override
    {
        BridgeTest::SetUp();
        // Set before MakeBridge, so the bridge made there gets this plat. The lambda writes into
        // the fixture's own vector.
        MireloBridge::createPlat = [this] {
            return std::make_unique<Mirelo::MireloPlatPage>([this](const std::string& json) { sent.push_back(json); });
        };
        MakeBridge();
        Frames(1);
    }
    std::vector<std::string> sent;
};

TEST_F(PageHost, EachRequestReachesThePageAsNumberedJson)
{
    bridgetest::Outcomes outcome;
    MireloBridge::Plat()->AdRewardShow("Win", "Reward3X", outcome.Ok(), outcome.Fail());
    MireloBridge::Plat()->AppToast("hello", 2);
    // Two calls give three texts: AppLogo already went out during SetUp as seq 1, so the test's
    // own calls start at 2.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(JsonValue::parse(sent[0]), JsonValue::parse(R"({"seq":1,"method":"AppLogo","args":[]})"));
    EXPECT_EQ(
        JsonValue::parse(sent[1]), JsonValue::parse(R"({"seq":2,"method":"AdRewardShow","args":["Win","Reward3X"]})"));
    // Arguments travel as strings, so the number 2 arrives as "2".
    EXPECT_EQ(JsonValue::parse(sent[2]), JsonValue::parse(R"({"seq":3,"method":"AppToast","args":["hello","2"]})"));
}

TEST_F(PageHost, ThePagesAnswerRunsTheRequestsCallback)
{
    struct Case {
        const char* answer;
        int ok;
        int fail;
    };
    for (const Case& c :
        {Case{R"({"Method":"CbAdRewardRst","IsOk":1})", 1, 0}, Case{R"({"Method":"CbAdRewardRst","IsOk":0})", 0, 1}}) {
        // Counts start from zero for each answer, so a callback left from the first case cannot
        // hide in the second.
        bridgetest::Outcomes outcome;
        MireloBridge::Plat()->AdRewardShow("Revive", "Revive", outcome.Ok(), outcome.Fail());
        Mirelo::NativeMessages::Send(std::string(MireloBridge::kObjectName), "OnMsgByNative", c.answer);
        Frames(2);
        EXPECT_EQ(outcome.ok, c.ok) << c.answer;
        EXPECT_EQ(outcome.fail, c.fail) << c.answer;
    }
}

}  // namespace
