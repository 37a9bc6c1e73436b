// The small conversions the screens and the level generator share.
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/exten_system.h"

namespace {

// The bytes run red, green, blue, alpha from the top: 0xFF8000FF gives 255, 128, 0 and 255, and
// 128 / 255 is about 0.502. As an int32_t the same bits are negative, which must not disturb the
// red byte.
TEST(ExtenSystem, APackedColourReadsTheSameAsSignedOrUnsigned)
{
    const engine::Color fromUnsigned = ExtenSystem::toColor(0xFF8000FFu);
    const engine::Color fromSigned = ExtenSystem::toColor(static_cast<int32_t>(0xFF8000FFu));
    EXPECT_EQ(fromUnsigned, fromSigned);
    EXPECT_FLOAT_EQ(fromUnsigned.r, 1.0f);
    EXPECT_NEAR(fromUnsigned.g, 0.502f, 1e-3f);
    EXPECT_FLOAT_EQ(fromUnsigned.b, 0.0f);
    EXPECT_FLOAT_EQ(fromUnsigned.a, 1.0f);
    EXPECT_EQ(ExtenSystem::toColor(0x00000000), engine::Color::Clear());
}

// A missing key gives the value type's empty value: 0, a clear colour or a null pointer. A caller
// can't tell that from a stored 0.
TEST(ExtenSystem, PutInsertsOrReplacesAndGetFallsBackToTheEmptyValue)
{
    std::map<std::string, int> counts;
    ExtenSystem::Put(counts, "coins", 5);
    ExtenSystem::Put(counts, "coins", 9);
    EXPECT_EQ(counts.size(), 1u);
    EXPECT_EQ(ExtenSystem::Get(counts, "coins"), 9);
    EXPECT_EQ(ExtenSystem::Get(counts, "keys"), 0);

    std::unordered_map<int, engine::Color> colours;
    ExtenSystem::Put(colours, 1, engine::Color::White());
    EXPECT_EQ(ExtenSystem::Get(colours, 1), engine::Color::White());
    EXPECT_EQ(ExtenSystem::Get(colours, 2), engine::Color(0, 0, 0, 0));

    std::map<std::string, std::shared_ptr<int>> refs;
    EXPECT_EQ(ExtenSystem::Get(refs, "missing"), nullptr);
}

struct IntCase {
    const char* text;
    int value;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of IntCase; a failing
// case is then named by its text.
void PrintTo(const IntCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class ToInt : public ::testing::TestWithParam<IntCase> {};

TEST_P(ToInt, ReadsADecimalIntegerOrGivesZero) { EXPECT_EQ(ExtenSystem::ToInt(GetParam().text), GetParam().value); }

// Spaces around the number and one sign are accepted. Anything left over makes the whole text 0,
// so "12abc" is not 12, and 2147483648, one above the int maximum, gives 0 instead of wrapping
// round.
INSTANTIATE_TEST_SUITE_P(Texts, ToInt,
    ::testing::Values(IntCase{"42", 42}, IntCase{"-7", -7}, IntCase{" 13 ", 13}, IntCase{"+5", 5},
        IntCase{"2147483647", 2147483647}, IntCase{"2147483648", 0}, IntCase{"", 0}, IntCase{"x", 0}, IntCase{"3.5", 0},
        IntCase{"12abc", 0}, IntCase{"+-3", 0}, IntCase{"0x10", 0}));

// Seeding with 7 twice replays the same stream, so the pick must be the item at the index that the
// first Range(0, 5) returns. The upper bound is exclusive, which keeps the index within 0 to 4.
TEST(ExtenSystem, ARandomItemTakesOneDrawFromTheSharedStream)
{
    const std::vector<int> items{10, 20, 30, 40, 50};
    engine::Random::InitState(7);
    const int picked = ExtenSystem::GetRandomItem(items);
    engine::Random::InitState(7);
    EXPECT_EQ(picked, items[static_cast<std::size_t>(engine::Random::Range(0, 5))]);

    // A plain array works as well, with its length of 3 taken from the type.
    const char* names[] = {"a", "b", "c"};
    engine::Random::InitState(7);
    const char* name = ExtenSystem::GetRandomItem(names);
    engine::Random::InitState(7);
    EXPECT_EQ(name, names[engine::Random::Range(0, 3)]);
}

TEST(ExtenSystem, ARandomItemOfAnEmptyListIsRefusedInsteadOfReadPastTheEnd)
{
    std::vector<int> empty;
    EXPECT_THROW(ExtenSystem::GetRandomItem(empty), std::out_of_range);
}

TEST(ExtenSystem, SetYAndSetZReplaceOneComponent)
{
    const engine::Vector3 v(1, 2, 3);
    EXPECT_EQ(ExtenSystem::SetY(v, 9), engine::Vector3(1, 9, 3));
    EXPECT_EQ(ExtenSystem::SetZ(v, -4), engine::Vector3(1, 2, -4));
}

}  // namespace
