// Resizing a surface keeps the overlapping pixels, and a size it cannot take
// leaves it as it was.

#include "stacklet/platform/Surface.h"

#include <gtest/gtest.h>

#include <cstring>

namespace stacklet {
namespace {

constexpr Pixel Old = opaque(1, 2, 3);
constexpr Pixel New = opaque(4, 5, 6);

TEST(SurfaceResize, ASizeBeyondTheLargestSideLeavesTheSurfaceAsItWas)
{
    const struct {
        int32_t width, height;
    } cases[] = {{Surface::MaxSide + 1, 10}, {10, Surface::MaxSide + 1}, {30000, 30000}, {INT32_MAX, INT32_MAX}};
    for (const auto& c : cases) {
        Surface surface(3, 2, Old);
        surface.setPixel(2, 1, New);
        EXPECT_FALSE(surface.resize(c.width, c.height, New)) << c.width << " x " << c.height;
        EXPECT_EQ(surface.width(), 3);
        EXPECT_EQ(surface.height(), 2);
        EXPECT_EQ(surface.pixel(0, 0), Old);
        EXPECT_EQ(surface.pixel(2, 1), New);
    }
}

TEST(SurfaceResize, TheLargestSideIsTaken)
{
    Surface surface(1, 1, Old);
    EXPECT_TRUE(surface.resize(Surface::MaxSide, 1, New));
    EXPECT_EQ(surface.pixel(0, 0), Old);
    EXPECT_EQ(surface.pixel(Surface::MaxSide - 1, 0), New);
}

TEST(SurfaceResize, GrowingFromNoWidthFillsEveryPixel)
{
    // Rows without pixels: nothing is copied from them.
    Surface surface(0, 4, Old);
    EXPECT_TRUE(surface.resize(3, 5, New));
    for (int32_t y = 0; y < 5; ++y)
        for (int32_t x = 0; x < 3; ++x)
            EXPECT_EQ(surface.pixel(x, y), New) << x << "," << y;
    EXPECT_TRUE(surface.resize(0, 2, Old));
    EXPECT_EQ(surface.width(), 0);
    EXPECT_EQ(surface.height(), 2);
}

// Large surfaces reuse the memory of surfaces gone: none of their pixels may
// show through, whichever way the new surface gets its memory.
TEST(SurfaceResize, MemoryOfASurfaceGoneShowsNoneOfItsPixels)
{
    const Pixel drawn = opaque(9, 9, 9);
    auto scribble = [&](Surface& surface) {
        for (int32_t y = 0; y < surface.height(); y += 7)
            for (int32_t x = 0; x < surface.width(); x += 3)
                surface.setPixel(x, y, drawn);
    };
    // Rows [top, bottom) hold `fill` and nothing else.
    auto expectOnly = [](const Surface& surface, Pixel fill, int32_t top, int32_t bottom, const char* how) {
        int32_t wrong = 0;
        for (int32_t y = top; y < bottom; ++y)
            for (int32_t x = 0; x < surface.width(); ++x)
                wrong += surface.pixel(x, y) != fill;
        EXPECT_EQ(wrong, 0) << how;
    };
    for (int round = 0; round < 3; ++round) {
        {
            Surface gone(400, 700, Old);
            scribble(gone);
            Surface taller(400, 300, Old);
            scribble(taller);
            ASSERT_TRUE(taller.resize(400, 2000, Old));
            scribble(taller);
        }
        const Surface made(400, 700, New);
        expectOnly(made, New, 0, 700, "made");
        Surface resized(20, 20, Old);
        ASSERT_TRUE(resized.resize(410, 690, New));
        expectOnly(resized, New, 20, 690, "resized");
        Surface grown(400, 10, Old);
        ASSERT_TRUE(grown.resize(400, 1900, New));
        expectOnly(grown, Old, 0, 10, "kept rows");
        expectOnly(grown, New, 10, 1900, "new rows");
    }
}

// Small buffers come from the heap, those of 4 MiB and more from huge pages
// of their own: every size on both sides holds its fill, keeps its rows when
// it grows or shrinks, and copies whole.
TEST(SurfaceResize, BuffersOnEitherSideOfTheHugePageSizeHoldTheirPixels)
{
    const struct {
        int32_t width, height;
    } cases[] = {{300, 300}, {1000, 1000}, {1024, 1025}, {2000, 1500}, {8192, 130}};
    for (const auto& c : cases) {
        Surface surface(c.width, c.height, Old);
        surface.setPixel(c.width - 1, c.height - 1, New);
        ASSERT_TRUE(surface.resize(c.width, c.height + 700, New)) << c.width << " x " << c.height;
        EXPECT_EQ(surface.pixel(0, 0), Old);
        EXPECT_EQ(surface.pixel(c.width - 1, c.height - 1), New);
        EXPECT_EQ(surface.pixel(c.width - 1, c.height - 2), Old);
        EXPECT_EQ(surface.pixel(0, c.height), New);
        EXPECT_EQ(surface.pixel(c.width - 1, c.height + 699), New);
        const Surface copy(surface);
        int32_t differing = 0;
        for (int32_t y = 0; y < surface.height(); ++y)
            differing += std::memcmp(copy.row(y), surface.row(y), size_t(c.width) * sizeof(Pixel)) != 0;
        EXPECT_EQ(differing, 0) << c.width << " x " << c.height;
        ASSERT_TRUE(surface.resize(c.width / 2, c.height, New));
        EXPECT_EQ(surface.pixel(c.width / 2 - 1, c.height - 1), Old);
    }
}

} // namespace
} // namespace stacklet
