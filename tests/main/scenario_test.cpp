/*
 * Parses timed scripts with ParseScenario and checks the commands, their arguments and the error
 * text. A script is taken whole or not at all: on an error the list of lines is empty.
 * FormatScenarioLine is the way back, from a parsed line to text.
 */
#include <gtest/gtest.h>
#include <string>

#include "main/scenario.h"

using Zorbel::ParseScenario;
using Zorbel::ScenarioCommand;

TEST(Scenario, ReadsEveryCommandSkippingCommentsAndBlankLines)
{
    // Twelve lines of text give ten entries. The comment and the blank line add no entry but still
    // count for lineNumber, so the first command, dump, is at index 0 with line number 3. Two
    // commands may share a time, as the two at 1 do.
    const auto s = ParseScenario("# warm up\n"
                                 "\n"
                                 "0.1 dump\n"
                                 "0.2 press   # hold\n"
                                 "0.5 release\n"
                                 "0.6 tap 360 1000\n"
                                 "0.7 click DlgGameWin/btnSkip\n"
                                 "0.8 back\n"
                                 "0.9 host {\"Type\":\"CbAdRewardRst\",\"IsOk\":1}\n"
                                 "1 autoplay on\n"
                                 "1 screenshot shot.png\n"
                                 "2 quit\n");
    ASSERT_EQ(s.error, "");
    ASSERT_EQ(s.lines.size(), 10u);
    EXPECT_EQ(s.lines[0].command, ScenarioCommand::Dump);
    EXPECT_EQ(s.lines[0].lineNumber, 3);
    EXPECT_EQ(s.lines[3].command, ScenarioCommand::Tap);
    EXPECT_FLOAT_EQ(s.lines[3].y, 1000);
    EXPECT_EQ(s.lines[4].text, "DlgGameWin/btnSkip");
    EXPECT_EQ(s.lines[6].text, "{\"Type\":\"CbAdRewardRst\",\"IsOk\":1}");
    EXPECT_TRUE(s.lines[7].on);
    EXPECT_EQ(s.lines[9].command, ScenarioCommand::Quit);
}

TEST(Scenario, AHashStartsACommentOnlyAtTheStartOrAfterABlank)
{
    struct Case {
        const char* line;
        const char* text;  // the click's path, or "" for a line with an error
    };
    // The "#" in "Dlg/#2" follows a slash, so it belongs to the path. In "click #2" it follows a
    // blank, so the rest is a comment and click is left without its path, which is an error.
    for (const Case c : {Case{"0.1 click Dlg/#2", "Dlg/#2"}, Case{"0.1 click Dlg/items#1 # the second", "Dlg/items#1"},
             Case{"0.1 click Dlg/#2\t# a comment", "Dlg/#2"}, Case{"0.1 click\r#", ""}, Case{"0.1 click #2", ""}}) {
        const Zorbel::Scenario s = Zorbel::ParseScenario(std::string(c.line) + "\n");
        SCOPED_TRACE(c.line);
        if (*c.text) {
            ASSERT_EQ(s.lines.size(), 1u) << s.error;
            EXPECT_EQ(s.lines[0].text, c.text);
        } else {
            EXPECT_NE(s.error, "");
        }
    }
}

TEST(Scenario, AMalformedLineStopsTheRunNamingTheLine)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"0.1 dump\nsoon press\n", "line 2"},
        {"0.1 jump\n", "unknown command 'jump'"},
        {"0.1 tap 5\n", "line 1"},
        {"0.1 autoplay maybe\n", "line 1"},
        {"0.5 dump\n0.2 dump\n", "backwards"},
        {"0.1 press now\n", "takes no arguments"},
        {"0.1\n", "a command is missing"},
    };
    for (const auto& [text, expected] : cases) {
        const auto s = ParseScenario(text);
        EXPECT_NE(s.error.find(expected), std::string::npos) << text << " -> " << s.error;
        EXPECT_TRUE(s.lines.empty());
    }
}

TEST(Scenario, FormattedLinesReadBackTheSame)
{
    // The text is already in the form the formatter writes, such as "2" and not "2.0", so the
    // round trip can be compared as a plain string. "autoplay human" sets both on and human, while
    // "autoplay on" leaves human false.
    const std::string text
        = "0.25 tap 10.5 20\n1.5 host {\"a\":1}\n2 autoplay human\n2.5 autoplay on\n3 autoplay off\n";
    const auto s = ParseScenario(text);
    ASSERT_EQ(s.error, "");
    EXPECT_TRUE(s.lines[2].on && s.lines[2].human);
    EXPECT_TRUE(s.lines[3].on && !s.lines[3].human);
    std::string again;
    for (const auto& l : s.lines) again += Zorbel::FormatScenarioLine(l) + "\n";
    EXPECT_EQ(again, text);
}
