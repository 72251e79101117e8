#pragma once
// Icons for tests that put pictures: each pixel differs, so a cell drawn
// from the wrong picture or place shows.

#include "stacklet/platform/Picture.h"
#include "stacklet/platform/PngWriter.h"

#include <cstdint>
#include <utility>

namespace stacklet::testing {

// A side × side picture, with transparent and half-covered pixels when `alpha`.
inline Picture icon(int32_t side, uint32_t seed, bool alpha)
{
    Image32 image;
    image.width = image.height = side;
    image.hasAlpha = alpha;
    for (int32_t i = 0; i < side * side; ++i) {
        const uint32_t a = alpha ? uint32_t(i * 37 + seed) % 3 * 127 : 255;
        const uint32_t c = (uint32_t(i) * 2654435761u + seed * 97) & 0xFFFFFF;
        auto channel = [&](int shift) { return ((c >> shift) & 0xFF) * a / 255 << shift; };
        image.pixels.push_back(a << 24 | channel(16) | channel(8) | channel(0));
    }
    return std::move(loadPictureFromBytes(encodePng(image).value(), "icon").value());
}

} // namespace stacklet::testing
