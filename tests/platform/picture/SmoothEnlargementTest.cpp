// Smooth enlargement: bilinear from the source pixels' centres, edges
// clamped, premultiplied and composited; reductions and same-size draws are
// not touched by it, and Nearest stays the default.

#include "platform/picture/PictureChecks.h"
#include "stacklet/platform/ScaledDraw.h"

#include <gtest/gtest.h>

namespace stacklet::picturetest {
namespace {

constexpr Pixel Background = 0xFF808080;

// Builds a single row. With `clear` set, the levels only determine the width, as each pixel
// becomes zero. Multiplying by 0x010101 copies the level into all three channels, so 0x40 gives
// 0x404040.
Image32 greys(std::vector<uint8_t> levels, bool clear = false)
{
    Image32 image{int32_t(levels.size()), 1, {}, clear};
    for (const uint8_t level : levels)
        image.pixels.push_back(clear ? 0u : 0xFF000000u | uint32_t(level) * 0x010101u);
    return image;
}

// Reads only the lowest channel of the top row, which is enough because the images here are grey.
std::vector<uint32_t> row(const Surface& surface, int32_t count)
{
    std::vector<uint32_t> out;
    for (int32_t x = 0; x < count; ++x)
        out.push_back(surface.pixel(x, 0) & 0xFF);
    return out;
}

TEST(SmoothEnlargement, InterpolatesBetweenPixelCentresWithTheEdgesHeld)
{
    Surface surface(8, 2, Background);
    // Pixel x samples at (x + 0.5) / 2 - 0.5, that is -0.25, 0.25, 0.75 and 1.25. The outer two
    // are held at the edge pixels; the others give 63.75 and 191.25, rounded to 64 and 191.
    drawImageScaled(surface, surface.bounds(), greys({0, 255}), Rect{0, 0, 4, 2}, Enlargement::Smooth);
    // Centres of 4 pixels over 2: a quarter and three quarters of the way.
    EXPECT_EQ(row(surface, 4), (std::vector<uint32_t>{0, 64, 191, 255}));
    EXPECT_EQ(surface.pixel(4, 0), Background) << "nothing beyond the target";

    Surface nearest(8, 2, Background);
    drawImageScaled(nearest, nearest.bounds(), greys({0, 255}), Rect{0, 0, 4, 2});
    EXPECT_EQ(row(nearest, 4), (std::vector<uint32_t>{0, 0, 255, 255})) << "the default repeats pixels";
}

TEST(SmoothEnlargement, AClipGivesTheSamePixelsAsTheWholeDraw)
{
    const Image32 image = greys({0, 40, 200, 255, 90});
    Surface whole(20, 1, Background);
    drawImageScaled(whole, whole.bounds(), image, Rect{0, 0, 15, 1}, Enlargement::Smooth);
    Surface clipped(20, 1, Background);
    // The clip starts inside the threefold enlargement: x 4 samples exactly at source pixel 1, x 5
    // a third of the way on. Positions must be counted from the target's left edge, not from the
    // clip's.
    const Rect changed = drawImageScaled(clipped, Rect{4, 0, 9, 1}, image, Rect{0, 0, 15, 1}, Enlargement::Smooth);
    EXPECT_EQ(changed, (Rect{4, 0, 9, 1}));
    for (int32_t x = 0; x < 20; ++x)
        EXPECT_EQ(clipped.pixel(x, 0), x >= 4 && x < 9 ? whole.pixel(x, 0) : Background) << "x = " << x;
}

TEST(SmoothEnlargement, ClearPixelsLeaveTheSurfaceAndReductionsAreFilteredAsBefore)
{
    Surface surface(8, 1, Background);
    drawImageScaled(surface, surface.bounds(), greys({0, 0}, true), Rect{0, 0, 6, 1}, Enlargement::Smooth);
    for (int32_t x = 0; x < 8; ++x)
        EXPECT_EQ(surface.pixel(x, 0), Background);

    // Four pixels to two is a reduction, where the enlargement mode must make no difference. The
    // test compares both modes and fixes no value of its own.
    const Image32 wide = greys({0, 255, 0, 255});
    Surface smooth(4, 1, Background);
    Surface plain(4, 1, Background);
    drawImageScaled(smooth, smooth.bounds(), wide, Rect{0, 0, 2, 1}, Enlargement::Smooth);
    drawImageScaled(plain, plain.bounds(), wide, Rect{0, 0, 2, 1});
    EXPECT_EQ(row(smooth, 2), row(plain, 2)) << "a reduction is the box filter's";
}

} // namespace
} // namespace stacklet::picturetest
