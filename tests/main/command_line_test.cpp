#include <gtest/gtest.h>

#include "main/command_line.h"

using Zorbel::ParseCommandLine;

TEST(CommandLine, ReadsTheAutomationOptions)
{
    const auto r = ParseCommandLine({"--headless", "--frame-dt", "0.02", "--seed", "-5", "--prefs", "p.db",
        "--autoplay", "--levels", "20", "--host", "nofill", "--window", "360x640"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_FLOAT_EQ(r.options.frameDt, 0.02f);
    EXPECT_EQ(*r.options.seed, -5);
    EXPECT_EQ(r.options.prefsPath, "p.db");
    EXPECT_EQ(r.options.levels, 20);
    EXPECT_EQ(r.options.hostPolicy, "nofill");
    EXPECT_EQ(r.options.windowWidth, 360);
    EXPECT_EQ(r.options.windowHeight, 640);
}

TEST(CommandLine, BadArgumentsGiveOneLineReasons)
{
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"}, {"--seed"}, {"--seed", "x"}, {"--frame-dt", "0"}, {"--host", "maybe"}, {"--dump-level", "-1"},
        {"--window", "720"}, {"--levels", "3"},  // without --autoplay
    };
    for (const auto& args : bad) {
        const auto r = ParseCommandLine(args);
        EXPECT_NE(r.error, "") << args[0];
        EXPECT_EQ(r.error.find('\n'), std::string::npos);
    }
}
