#pragma once
// Helpers for the drawing tests: surfaces whose pixels are all distinct, and
// the comparison that names the pixels that differ (support/SamePixels.h).

#include "stacklet/platform/Surface.h"
#include "support/SamePixels.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace stacklet::test {

using testsupport::describe;
using testsupport::hex;
using testsupport::samePixels;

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

} // namespace stacklet::test
