#include "platform/draw/PixelCheck.h"

#include <gtest/gtest.h>

namespace stacklet::test {
namespace {

// The fill stores whole vectors and then single pixels; every length around
// those steps, whole rows and parts of rows, and a byte-repeating value (the
// memset path) must change exactly the rectangle.
TEST(SurfaceFill, ChangesExactlyTheRectangleForEveryRunLength)
{
    struct Case {
        Rect rect;
        Pixel value;
    };
    std::vector<Case> cases;
    for (int32_t right = 1; right <= 37; ++right) {
        cases.push_back({Rect{0, 1, right, 3}, 0xFF123456});
        cases.push_back({Rect{3, 0, 3 + right, 2}, 0x80808080});
    }
    cases.push_back({Rect{0, 0, 37, 9}, 0xFFABCDEF});    // whole surface: one run over the rows' padding
    cases.push_back({Rect{-5, 2, 60, 5}, 0x01020304});   // clipped to whole rows
    for (const Case& c : cases) {
        SCOPED_TRACE(describe(c.rect));
        Surface expected = patternedSurface(37, 9);
        Surface filled = patternedSurface(37, 9);
        const Rect area = c.rect.intersected(expected.bounds());
        for (int32_t y = area.top; y < area.bottom; ++y)
            for (int32_t x = area.left; x < area.right; ++x)
                expected.setPixel(x, y, c.value);
        filled.fill(c.rect, c.value);
        EXPECT_TRUE(samePixels(expected, filled));
    }
}

} // namespace
} // namespace stacklet::test
