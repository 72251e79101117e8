// Val, roundHalfEven and nearest.

#include "platform/runtime/RuntimeTesting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace stacklet {
namespace {

struct ValCase {
    const char* text;
    double value;
};

TEST(Val, ReadsTheNumberAtTheStartOfTheText)
{
    // Spaces are skipped even between digits, so "1 2" is 12 and "7 e 1" is 7e1 = 70. An exponent
    // mark without digits is dropped, which leaves 1 for "1e+". Hexadecimal values that fit 16
    // bits are signed 16-bit, so &H8000 is -32768, while &H10000 is 65536; those that need up to
    // 32 bits are signed 32-bit, so &HFFFFFFFF is -1, and &H100000000 is positive again.
    const ValCase cases[] = {
        {"23", 23},
        {"110", 110},
        {"3abc", 3},
        {"abc", 0},
        {" -4.5x", -4.5},
        {"", 0},
        {"\t\n 7", 7},
        {"1 2", 12},
        {" 1 615 198th Street", 1615198},
        {"- 4", -4},
        {"+3", 3},
        {"-.5", -0.5},
        {"1.2.3", 1.2},
        {"1.5e3", 1500},
        {"2d2", 200},
        {"25E-1", 2.5},
        {"1e", 1},
        {"1e+", 1},
        {"7 e 1", 70},
        {"--1", 0},
        {".", 0},
        {"&H1F", 31},
        {"&h1f", 31},
        {"& H 1F", 31},
        {"&O17", 15},
        {"&o178", 15},
        {"&H", 0},
        {"&X1", 0},
        {"&HFFFF", -1},
        {"&H8000", -32768},
        {"&H10000", 65536},
        {"&HFFFFFFFF", -1},
        {"&H100000000", 4294967296.0},
    };
    for (const ValCase& c : cases)
        EXPECT_EQ(Val(c.text), c.value) << "text \"" << c.text << "\"";
}

TEST(Val, AgreesWithTheStrictConversionOnDecimalTexts)
{
    for (const char* text : {"0.1", "-123.456e-7", "  2.5  ", "1e308", "9007199254740993", ".000000000000000000001"}) {
        double strict = 0;
        ASSERT_EQ(toDouble(Variant(text), strict), DispStatus::Ok) << "text \"" << text << "\"";
        EXPECT_EQ(Val(text), strict) << "text \"" << text << "\"";
    }
}

struct RoundCase {
    double value;
    double rounded;
};

TEST(RoundHalfEven, GoesToTheNearestWholeNumberAndTiesToEven)
{
    // 0.49999999999999994 is the largest double below 0.5: adding 0.5 and taking the floor would
    // give 1, because the sum itself rounds up to 1. A result of -0.0 also passes where 0 is
    // expected, since the two compare equal.
    const RoundCase cases[] = {
        {2.5, 2},
        {3.5, 4},
        {-2.5, -2},
        {-3.5, -4},
        {0.5, 0},
        {1.5, 2},
        {2.4, 2},
        {2.6, 3},
        {-2.6, -3},
        {-0.4, 0},
        {0.49999999999999994, 0},
        {-0.49999999999999994, 0},
        {4503599627370497.0, 4503599627370497.0}, // 2^52 + 1: already whole
        {8388608.5, 8388608},
        {1e300, 1e300},
    };
    for (const RoundCase& c : cases)
        EXPECT_EQ(roundHalfEven(c.value), c.rounded) << "value " << c.value;
    // NaN is unequal even to itself, so it cannot be a row of the table.
    EXPECT_TRUE(std::isnan(roundHalfEven(std::numeric_limits<double>::quiet_NaN())));
}

struct NearestCase {
    double value;
    int32_t nearest;
};

TEST(Nearest, RoundsHalfToEvenIntoTheLongRange)
{
    constexpr int32_t LongMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t LongMin = std::numeric_limits<int32_t>::min();
    const double inf = std::numeric_limits<double>::infinity();
    // NaN gives 0 and values beyond the range stop at its ends. -2147483648.5 is a tie whose even
    // neighbour is LongMin, and 2147483647.4 rounds down to LongMax.
    const NearestCase cases[] = {
        {2.5, 2},
        {-3.5, -4},
        {126.5, 126},
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {1e10, LongMax},
        {-1e10, LongMin},
        {inf, LongMax},
        {-inf, LongMin},
        {2147483647.4, LongMax},
        {-2147483648.5, LongMin},
    };
    for (const NearestCase& c : cases)
        EXPECT_EQ(nearest(c.value), c.nearest) << "value " << c.value;
}

} // namespace
} // namespace stacklet
