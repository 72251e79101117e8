/*
 * Checks roundHalfEven, which rounds a float to the nearest integer, sends ties to the even
 * neighbour and keeps the result within plus or minus the given limit.
 */
#include "platform/boxes/PixelRounding.h"

#include <gtest/gtest.h>

#include <limits>

namespace stacklet {
namespace {

TEST(PixelRounding, RoundsToNearestWithTiesToEven)
{
    const struct {
        float value;
        int32_t limit;
        int32_t expected;
    } cases[] = {
        {0.5f, 100, 0},
        {1.5f, 100, 2},
        {2.5f, 100, 2},
        {3.5f, 100, 4},
        {2.4999f, 100, 2},
        {2.5001f, 100, 3},
        {-0.5f, 100, 0},
        {-1.5f, 100, -2},
        {-2.5f, 100, -2},
        {-2.6f, 100, -3},
        {250.0f, 100, 100},
        {-250.0f, 100, -100},
        {std::numeric_limits<float>::quiet_NaN(), 100, 0},
        {std::numeric_limits<float>::infinity(), 100, 100},
        {3e38f, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max()},
        {-3e38f, std::numeric_limits<int32_t>::max(), -std::numeric_limits<int32_t>::max()},
    };
    // The largest int32_t has no exact float, and the nearest one, 2147483648, is already out of
    // range, so limiting must not rely on converting first. NaN has no nearest integer and gives
    // 0.
    for (const auto& c : cases)
        EXPECT_EQ(roundHalfEven(c.value, c.limit), c.expected) << c.value << " within ±" << c.limit;
}

} // namespace
} // namespace stacklet
