/*
 * Pins how HostMessage reads fields from a host's JSON, where a number may come plain or as quoted
 * text. Fields are read through their text form, and what does not make a whole int gives 0; the
 * caller's default is only for a missing field.
 */
#include <gtest/gtest.h>
#include <string>

#include "bridge/host_message.h"

using Mirelo::HostMessage;
using Mirelo::JsonValue;

namespace {

struct IntCase {
    const char* message;
    int expected;
};

class IntegerFields : public ::testing::TestWithParam<IntCase> {};

TEST_P(IntegerFields, ReadFromTheirTextForm)
{
    const JsonValue msg = JsonValue::parse(GetParam().message);
    EXPECT_EQ(HostMessage::ReadInt(msg, "IsOk"), GetParam().expected) << GetParam().message;
}

// Outer blanks and one sign are accepted, leftovers are not: " 7 " gives 7, while "12abc" and
// "+-1" give 0. A plain 1.0 reads as 1 but a quoted "1.0" as 0. 2147483648 is one past the int
// range and gives 0, and field names are case-sensitive.
INSTANTIATE_TEST_SUITE_P(HostMessage, IntegerFields,
    ::testing::Values(IntCase{R"({"IsOk":1})", 1}, IntCase{R"({"IsOk":"1"})", 1}, IntCase{R"({"IsOk":0})", 0},
        IntCase{R"({})", 0}, IntCase{R"({"IsOk":null})", 0}, IntCase{R"({"IsOk":" 7 "})", 7},
        IntCase{R"({"IsOk":"+2"})", 2}, IntCase{R"({"IsOk":"-3"})", -3}, IntCase{R"({"IsOk":-3})", -3},
        IntCase{R"({"IsOk":1.0})", 1}, IntCase{R"({"IsOk":1.5})", 0}, IntCase{R"({"IsOk":"1.0"})", 0},
        IntCase{R"({"IsOk":true})", 0}, IntCase{R"({"IsOk":"yes"})", 0}, IntCase{R"({"IsOk":"12abc"})", 0},
        IntCase{R"({"IsOk":""})", 0}, IntCase{R"({"IsOk":"+-1"})", 0}, IntCase{R"({"IsOk":[1]})", 0},
        IntCase{R"({"IsOk":{"v":1}})", 0}, IntCase{R"({"IsOk":"2147483647"})", 2147483647},
        IntCase{R"({"IsOk":2147483648})", 0}, IntCase{R"({"IsOk":"99999999999"})", 0}, IntCase{R"({"isok":1})", 0},
        IntCase{R"([1])", 0}));

TEST(HostMessageFields, MissingIntegersTakeTheGivenDefault)
{
    EXPECT_EQ(HostMessage::ReadInt(JsonValue::parse("{}"), "Width", 5), 5);
    // The field is there but unreadable, so the result is 0 and not the default 5.
    EXPECT_EQ(HostMessage::ReadInt(JsonValue::parse(R"({"Width":"x"})"), "Width", 5), 0);
}

TEST(HostMessageFields, TextsReadAsTheyAreAndOtherValuesInTheirTextForm)
{
    const JsonValue msg = JsonValue::parse(R"({"Method":"CbAdRewardRst","Scene":12,"Other":null})");
    EXPECT_EQ(HostMessage::ReadText(msg, "Method"), "CbAdRewardRst");
    EXPECT_EQ(HostMessage::ReadText(msg, "Scene"), "12");
    EXPECT_EQ(HostMessage::ReadText(msg, "Other"), "");
    EXPECT_EQ(HostMessage::ReadText(msg, "Missing"), "");
    EXPECT_EQ(HostMessage::ReadText(JsonValue::parse("[]"), "Method"), "");
}

}  // namespace
