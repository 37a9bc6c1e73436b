/*
 * Parses page query strings with ParseQueryOptions and checks the resulting options and warnings.
 * A bad value never stops the parse: it leaves the default in place and adds a warning.
 */
#include <gtest/gtest.h>
#include <string>

#include "main/query_options.h"

using Zorbel::ParseQueryOptions;

namespace {

TEST(PageAddress, TheFlagsThatMakeSenseInABrowserAreRead)
{
    // An unknown key such as utm_source is passed over without a warning, since links often carry
    // keys meant for others.
    const Zorbel::QueryOptions q = ParseQueryOptions("?seed=42&autoplay=1&host=nofill&debug-levels=1&utm_source=x");
    EXPECT_EQ(q.options.seed, 42);
    EXPECT_TRUE(q.options.autoplay);
    EXPECT_EQ(q.options.hostPolicy, "nofill");
    EXPECT_TRUE(q.options.debugLevels);
    EXPECT_TRUE(q.warnings.empty());
}

TEST(PageAddress, NoQueryIsTheDefaults)
{
    // A lone "?" and the empty pieces around "&" count as no option at all, so they raise no
    // warning.
    for (const char* query : {"", "?", "&&"}) {
        const Zorbel::QueryOptions q = ParseQueryOptions(query);
        EXPECT_FALSE(q.options.seed.has_value()) << query;
        EXPECT_FALSE(q.options.autoplay) << query;
        EXPECT_EQ(q.options.hostPolicy, "ok") << query;
        EXPECT_TRUE(q.warnings.empty()) << query;
    }
}

TEST(PageAddress, ABadValueIsIgnoredWithOneWarningAndTheDefaultKept)
{
    struct Case {
        const char* query;
        const char* named;
    };
    // In the last case %6F becomes "o" and the unfinished "%" stays as it is, giving "ok%". That
    // is not "ok", so it is refused, and the warning quotes the decoded text.
    for (const Case& c : {Case{"seed=12abc", "seed=12abc"}, Case{"seed=", "seed="}, Case{"host=maybe", "host=maybe"},
             Case{"autoplay=sometimes", "autoplay=sometimes"}, Case{"host=%6Fk%", "host=ok%"}}) {
        const Zorbel::QueryOptions q = ParseQueryOptions(c.query);
        ASSERT_EQ(q.warnings.size(), 1u) << c.query;
        EXPECT_NE(q.warnings[0].find(c.named), std::string::npos) << q.warnings[0];
        EXPECT_FALSE(q.options.seed.has_value()) << c.query;
        EXPECT_FALSE(q.options.autoplay) << c.query;
        EXPECT_EQ(q.options.hostPolicy, "ok") << c.query;
    }
}

TEST(PageAddress, EscapedValuesAreDecoded)
{
    // Keys are decoded as well as values: %65 is "e", which makes the key "seed", and %31 is "1".
    const Zorbel::QueryOptions q = ParseQueryOptions("se%65d=-7&autoplay=%31");
    EXPECT_EQ(q.options.seed, -7);
    EXPECT_TRUE(q.options.autoplay);
}

}  // namespace
