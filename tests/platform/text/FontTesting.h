#pragma once
// The font every text test measures and draws with, and helpers that name pixels.

#include "stacklet/platform/Font.h"

#include "platform/draw/PixelCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace stacklet::test {

// fontconfig's sans-serif at 8 points: DejaVu Sans on every machine the project supports.
inline const Font& sansFont()
{
    static const Font font = [] {
        Result<Font> matched = Font::match("sans-serif", 8.0f);
        EXPECT_TRUE(matched.ok()) << matched.error();
        return matched ? matched.value() : Font();
    }();
    return font;
}

inline std::string at(int32_t x, int32_t y)
{
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

// The channels of `pixel` each lie between those of `from` and `to`.
inline bool between(Pixel pixel, Pixel from, Pixel to)
{
    for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t p = (pixel >> shift) & 0xFF;
        const uint32_t a = (from >> shift) & 0xFF;
        const uint32_t b = (to >> shift) & 0xFF;
        if (p < std::min(a, b) || p > std::max(a, b))
            return false;
    }
    return true;
}

} // namespace stacklet::test
