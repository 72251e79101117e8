// Rect is half-open everywhere: right and bottom are the first column and row outside.

#include "platform/draw/PixelBlock.h"
#include "stacklet/platform/Rect.h"

#include <gtest/gtest.h>

namespace stacklet {
namespace {

TEST(HalfOpenRect, RightColumnAndBottomRowLieOutside)
{
    const Rect rect{2, 3, 7, 9};
    EXPECT_EQ(rect.width(), 5);
    EXPECT_EQ(rect.height(), 6);
    EXPECT_EQ(Rect::fromSize(2, 3, 5, 6), rect);

    struct Probe {
        Point point;
        bool inside;
    };
    // The points come in pairs around the borders: (6, 8) is the last pixel inside, while (7, 3)
    // and (2, 9) lie on right = 7 and bottom = 9 and are already outside. Left and top themselves
    // belong to the rectangle.
    const Probe probes[] = {
        {{2, 3}, true},  {{6, 8}, true},   {{6, 3}, true},   {{2, 8}, true},  {{7, 3}, false},
        {{2, 9}, false}, {{7, 9}, false},  {{1, 3}, false},  {{2, 2}, false}, {{4, 5}, true},
    };
    for (const Probe& probe : probes)
        EXPECT_EQ(PtInRect(rect, probe.point), probe.inside) << "point (" << probe.point.x << ", " << probe.point.y
                                                             << ") in (2, 3, 7, 9)";
}

TEST(HalfOpenRect, ZeroWidthOrHeightIsEmptyAndHoldsNoPoint)
{
    // The third rectangle has its left of 5 beyond its right of 4; such a reversed one counts as
    // empty too, so a width test for zero alone would not do.
    for (const Rect& rect : {Rect{4, 4, 4, 8}, Rect{4, 4, 8, 4}, Rect{5, 5, 4, 8}}) {
        EXPECT_TRUE(rect.isEmpty()) << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom;
        EXPECT_FALSE(PtInRect(rect, Point{rect.left, rect.top}))
            << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom;
    }
}

TEST(HalfOpenRect, FillCoversWidthTimesHeightPixels)
{
    Surface surface(8, 8, 0);
    // The third argument is the rectangle to fill and the second limits it; the result is the part
    // written, here the whole rectangle.
    const Rect written = fillClipped(surface, surface.bounds(), Rect{2, 3, 5, 7}, 1);
    EXPECT_EQ(written, (Rect{2, 3, 5, 7}));
    int filled = 0;
    // Counting over the whole surface also catches pixels written outside the rectangle, which
    // probing a few points could miss.
    for (int32_t y = 0; y < 8; ++y)
        for (int32_t x = 0; x < 8; ++x)
            filled += surface.pixel(x, y) == 1 ? 1 : 0;
    EXPECT_EQ(filled, 3 * 4);
    EXPECT_EQ(surface.pixel(4, 6), 1u);
    EXPECT_EQ(surface.pixel(5, 6), 0u) << "right column is outside";
    EXPECT_EQ(surface.pixel(4, 7), 0u) << "bottom row is outside";
}

} // namespace
} // namespace stacklet
