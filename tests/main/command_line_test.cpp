/*
 * Hands argument lists to ParseCommandLine, without a program name in front, and checks what comes
 * back: filled options with an empty error, or a one-line reason. Tests that read options assert
 * the empty error first, because the options mean something only after a successful parse.
 */
#include <gtest/gtest.h>

#include "main/command_line.h"

using Zorbel::ParseCommandLine;

TEST(CommandLine, ReadsTheAutomationOptions)
{
    // Values are converted from text: "360x640" is split into width 360 and height 640, and "-5"
    // after --seed is taken as its value, though it starts with a dash.
    const auto r = ParseCommandLine({"--headless", "--frame-dt", "0.02", "--seed", "-5", "--prefs", "p.db",
        "--autoplay", "--levels", "20", "--host", "nofill", "--window", "360x640", "--frame-report", "f.txt"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_FLOAT_EQ(r.options.frameDt, 0.02f);
    EXPECT_EQ(*r.options.seed, -5);
    EXPECT_EQ(r.options.prefsPath, "p.db");
    EXPECT_EQ(r.options.levels, 20);
    EXPECT_EQ(r.options.hostPolicy, "nofill");
    EXPECT_EQ(r.options.windowWidth, 360);
    EXPECT_EQ(r.options.windowHeight, 640);
    EXPECT_EQ(r.options.frameReportPath, "f.txt");
}

TEST(CommandLine, BadArgumentsGiveOneLineReasons)
{
    // Each list breaks one rule: an unknown option, a missing value, a value out of range, or an
    // option without the one it depends on.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},
        {"--seed"},
        {"--seed", "x"},
        {"--frame-dt", "0"},
        {"--host", "maybe"},
        {"--dump-level", "-1"},
        {"--window", "720"},
        {"--levels", "3"},  // without --autoplay
        {"--autoplay", "--revives", "1"},  // revives are for the human-model bot
        {"--autoplay", "human", "--revives", "-1"},
        {"--frame-report"},
    };
    for (const auto& args : bad) {
        const auto r = ParseCommandLine(args);
        EXPECT_NE(r.error, "") << args[0];
        EXPECT_EQ(r.error.find('\n'), std::string::npos);
    }
}

TEST(CommandLine, AutoplayHumanPicksTheHumanModelBot)
{
    struct Case {
        std::vector<std::string> args;
        bool human;
        int revives;
        std::string scriptPath;
    };
    const std::vector<Case> cases = {
        {{"--autoplay"}, false, 0, ""},
        {{"--autoplay", "--script", "human"}, false, 0, "human"},  // only the word right after --autoplay
        {{"--autoplay", "human"}, true, 0, ""},
        {{"--autoplay", "human", "--revives", "1", "--levels", "3"}, true, 1, ""},
    };
    for (const Case& c : cases) {
        const auto r = ParseCommandLine(c.args);
        // The argument count tells the cases apart in a failure message: 1, 3, 2 and 5.
        ASSERT_EQ(r.error, "") << c.args.size();
        EXPECT_TRUE(r.options.autoplay);
        EXPECT_EQ(r.options.humanAutoplay, c.human) << c.args.size();
        EXPECT_EQ(r.options.revives, c.revives);
        EXPECT_EQ(r.options.scriptPath, c.scriptPath);
    }
}
