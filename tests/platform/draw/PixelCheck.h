#pragma once
// Helpers for the drawing tests: surfaces whose pixels are all distinct, and a
// comparison that names every pixel that differs.

#include "stacklet/platform/Surface.h"
#include "support/PixelText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace stacklet::test {

using testsupport::describe;
using testsupport::hex;

// Every pixel differs from every other (and from those of another seed), so a
// pixel copied from the wrong place shows. Sizes up to 2^24 pixels.
inline Surface patternedSurface(int32_t width, int32_t height, uint32_t seed = 0)
{
    Surface surface(width, height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            surface.setPixel(x, y, 0x80000000u | (seed << 24) | uint32_t(y * width + x));
    return surface;
}

// Compares two surfaces pixel by pixel; the failure lists the first 20
// differences with both values and how many there are in all.
inline ::testing::AssertionResult samePixels(const Surface& expected, const Surface& actual)
{
    if (expected.width() != actual.width() || expected.height() != actual.height())
        return ::testing::AssertionFailure()
               << "size " << actual.width() << " x " << actual.height() << ", expected " << expected.width()
               << " x " << expected.height();
    int differences = 0;
    std::string listed;
    for (int32_t y = 0; y < expected.height(); ++y) {
        for (int32_t x = 0; x < expected.width(); ++x) {
            if (expected.pixel(x, y) == actual.pixel(x, y))
                continue;
            if (++differences <= 20)
                listed += "\n  (" + std::to_string(x) + ", " + std::to_string(y) + "): " + hex(actual.pixel(x, y)) +
                          ", expected " + hex(expected.pixel(x, y));
        }
    }
    if (differences == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differences << " pixels differ:" << listed;
}

} // namespace stacklet::test
