// Currency texts, closest point and layer masks.
#include <gtest/gtest.h>

#include <ostream>

#include "data/events/GameConsts.h"
#include "data/events/MathWrapper.h"

using OrvanGames::GameConsts;
using OrvanGames::MathWrapper;

namespace {

// Feeds plain values to static helpers and compares the results, without an engine or content. The
// currency rows fix an order of steps: the suffix is chosen from the unrounded amount, the number
// of decimals from the scaled amount, and rounding comes last.
struct CurrencyCase {
    const char* name;
    float value;
    const char* text;
    friend void PrintTo(const CurrencyCase& c, std::ostream* os) { *os << c.name; }
};

class CurrencyText : public ::testing::TestWithParam<CurrencyCase> {};

TEST_P(CurrencyText, MatchesTable) {
    EXPECT_EQ(MathWrapper::GetConvertedCurrencyToStringValue(GetParam().value), GetParam().text);
}

// For example, 999999 is below a million and takes k; the scaled 999.999 gets no decimals and
// rounds to 1000, which gives 1000k and not 1.00M.
INSTANTIATE_TEST_SUITE_P(
    Amounts, CurrencyText,
    ::testing::Values(
        CurrencyCase{"Zero", 0.f, "0"},
        CurrencyCase{"PlainBelowThousand", 999.f, "999"},
        // Thresholds are tested before rounding: 999.5 rounds to 1000 but takes no suffix.
        CurrencyCase{"RoundsToThousandWithoutSuffix", 999.5f, "1000"},
        CurrencyCase{"PlainTieToEvenDown", 2.5f, "2"},
        CurrencyCase{"PlainTieToEvenUp", 3.5f, "4"},
        CurrencyCase{"OneThousand", 1000.f, "1.00k"},
        CurrencyCase{"FifteenHundred", 1500.f, "1.50k"},
        // The pattern is chosen from 9.999 before formatting rounds it.
        CurrencyCase{"PatternChosenBeforeRounding", 9999.f, "10.00k"},
        CurrencyCase{"OneDecimal", 12345.f, "12.3k"},
        CurrencyCase{"NoDecimal", 123456.f, "123k"},
        CurrencyCase{"JustBelowMillion", 999999.f, "1000k"},
        CurrencyCase{"Millions", 2500000.f, "2.50M"},
        CurrencyCase{"Billion", 1e9f, "1.00B"},
        // Scaled midpoints round half away from zero.
        CurrencyCase{"MidpointTwoDecimals", 1005.f, "1.01k"},
        CurrencyCase{"MidpointOneDecimal", 10050.f, "10.1k"},
        CurrencyCase{"MidpointWhole", 100500.f, "101k"},
        CurrencyCase{"MidpointMillions", 2505000.f, "2.51M"},
        CurrencyCase{"BelowMidpointStaysDown", 1004.f, "1.00k"},
        // Negative amounts never take a suffix.
        CurrencyCase{"NegativeLarge", -1500.f, "-1500"},
        CurrencyCase{"NegativeMillions", -2500000.f, "-2500000"},
        CurrencyCase{"NegativeTieToEven", -2.5f, "-2"},
        CurrencyCase{"NegativeRoundsToZeroWithoutSign", -0.4f, "0"}));

// The lower bounds are inclusive: exactly 100 drops the decimals and exactly 10 already has only
// one.
TEST(CurrencyFormat, PatternByMagnitude) {
    EXPECT_EQ(MathWrapper::GetFormat(100.f), "0");
    EXPECT_EQ(MathWrapper::GetFormat(99.99f), "0.0");
    EXPECT_EQ(MathWrapper::GetFormat(10.f), "0.0");
    EXPECT_EQ(MathWrapper::GetFormat(9.99f), "0.00");
}

TEST(ClosestPosition, TiesKeepTheEarlierAndEmptyGivesOrigin) {
    engine::Vec3 origin(1, 2, 3);
    EXPECT_EQ(MathWrapper::FindClosetPosition(origin, {}), origin);
    // The first two points both lie at distance 5, so only their order in the list decides.
    std::vector<engine::Vec3> options{{5, 0, 0}, {-5, 0, 0}, {10, 0, 0}};
    EXPECT_EQ(MathWrapper::FindClosetPosition({0, 0, 0}, options), engine::Vec3(5, 0, 0));
    // Added last at distance 1, so the nearest point must win over the earlier ones.
    options.push_back({0, 1, 0});
    EXPECT_EQ(MathWrapper::FindClosetPosition({0, 0, 0}, options), engine::Vec3(0, 1, 0));
}

TEST(RandomCirclePosition, StaysOnThePlaneWithinRadius) {
    engine::Vec3 start(3, 7, -2);
    for (int i = 0; i < 200; ++i) {
        auto p = MathWrapper::GetRandomCircleRadiousPosition(start, 10.f);
        EXPECT_FLOAT_EQ(p.y, 7.f);
        // The distance is taken over x and z only, and the small margin absorbs float rounding for
        // points at the edge.
        EXPECT_LE(glm::distance(engine::Vec2(p.x, p.z), engine::Vec2(3, -2)), 10.f + 1e-4f);
    }
}

// The standable mask contains the ground bit, 0x641 & 0x40 = 0x40, but not the container bit,
// 0x641 & 0x100 = 0.
TEST(GameConstsMasks, FixedValues) {
    EXPECT_EQ(GameConsts::GetStandableLayer(), 0x641);
    EXPECT_EQ(GameConsts::GetGroundLayerMask(), 0x40);
    EXPECT_EQ(GameConsts::GetContainerLayerMask(), 0x100);
}

}  // namespace
