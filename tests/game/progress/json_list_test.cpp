// Reading skin numbers out of a saved list, element by element.
#include <gtest/gtest.h>

#include "game/progress/json_list.h"

namespace {

using Zorbel::JsonList::OptInt;

struct ElementCase {
    const char* list;
    size_t index;
    int expected;
};

class ListElementTest : public testing::TestWithParam<ElementCase> {};

TEST_P(ListElementTest, ReadsTheElementsTextAsADecimalInteger)
{
    EXPECT_EQ(OptInt(JsonValue::parse(GetParam().list), GetParam().index, -5), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Elements, ListElementTest,
    testing::Values(ElementCase{"[0,3,7]", 2, 7},  // a number
        ElementCase{"[0,\"12\"]", 1, 12},  // a text holding a number
        ElementCase{"[0,\" 4 \"]", 1, 4},  // with spaces around
        ElementCase{"[0,-3]", 1, -3},  // negative
        ElementCase{"[0,\"x\"]", 1, 0},  // text that is not a number
        ElementCase{"[0,3.5]", 1, 0},  // not a whole number
        ElementCase{"[0,true]", 1, 0},  // a boolean
        ElementCase{"[0,null]", 1, 0},  // nothing
        ElementCase{"[0,[1]]", 1, 0},  // a nested list
        ElementCase{"[0,9999999999]", 1, 0},  // too big for a skin number
        ElementCase{"[0,3]", 2, -5},  // past the end: the default
        ElementCase{"[]", 0, -5}));

TEST(ListPutTest, AppendsIntegersAndStartsAListFromNothing)
{
    JsonValue list;
    Zorbel::JsonList::Put(list, 0);
    Zorbel::JsonList::Put(list, 7);
    EXPECT_EQ(list.dump(), "[0,7]");
}

}  // namespace
