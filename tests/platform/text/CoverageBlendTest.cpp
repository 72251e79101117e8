// Blending a coverage bitmap: every pixel against the rule itself (covered
// wholly: the colour; partly: each channel moved towards it, rounded to the
// nearest; not at all: left alone), for bitmaps of every width up to a few
// vector steps, placed across the drawable area's edges.

#include "platform/text/CoverageBlend.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace stacklet {
namespace {

Pixel expectedBlend(Pixel destination, Pixel color, uint32_t coverage)
{
    if (coverage == 0)
        return destination;
    Pixel out = 0xFF000000u;
    for (const int shift : {16, 8, 0}) {
        const uint32_t d = (destination >> shift) & 0xFF;
        const uint32_t c = (color >> shift) & 0xFF;
        // x / 255 is never halfway between two whole numbers: round to the nearest.
        const uint32_t x = d * (255 - coverage) + c * coverage;
        out |= ((2 * x + 255) / 510) << shift;
    }
    return out;
}

TEST(CoverageBlend, EveryPixelFollowsTheRuleAtEveryWidthAndPlace)
{
    std::mt19937 random(7);
    const Pixel color = opaque(0xF0, 0x20, 0x90);
    int failures = 0;
    for (int trial = 0; trial < 3000 && failures < 5; ++trial) {
        const int32_t width = 1 + int32_t(random() % 19);
        const int32_t rows = 1 + int32_t(random() % 5);
        // Monochrome glyphs (0 and 255 only) most of the time, grey edges otherwise.
        const bool mono = random() % 4 != 0;
        std::vector<uint8_t> values(size_t(width * rows));
        for (uint8_t& v : values)
            v = mono ? (random() % 2 ? 255 : 0) : uint8_t(random() % 3 == 0 ? random() % 256 : random() % 2 * 255);
        Surface surface(24, 8);
        for (int32_t y = 0; y < surface.height(); ++y)
            for (int32_t x = 0; x < surface.width(); ++x)
                surface.setPixel(x, y, 0xFF000000u | uint32_t(random() & 0xFFFFFF));
        const Surface before = surface;
        const Rect drawable{int32_t(random() % 4), int32_t(random() % 2), 24 - int32_t(random() % 4), 8};
        const int64_t left = int64_t(random() % 30) - 6;
        const int64_t top = int64_t(random() % 10) - 2;
        blendCoverage(surface, drawable, CoverageBitmap{values.data(), width, rows}, left, top, color);
        for (int32_t y = 0; y < surface.height(); ++y)
            for (int32_t x = 0; x < surface.width(); ++x) {
                const bool inBitmap = x >= left && x < left + width && y >= top && y < top + rows;
                const bool drawn = inBitmap && x >= drawable.left && x < drawable.right && y >= drawable.top &&
                                   y < drawable.bottom;
                const uint32_t coverage = drawn ? values[size_t((y - top) * width + (x - left))] : 0;
                const Pixel want = expectedBlend(before.pixel(x, y), color, coverage);
                if (surface.pixel(x, y) != want && ++failures <= 5)
                    ADD_FAILURE() << "trial " << trial << " width " << width << " at " << x << "," << y << ": "
                                  << std::hex << surface.pixel(x, y) << " not " << want;
            }
    }
}

} // namespace
} // namespace stacklet
