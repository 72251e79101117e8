#include "platform/text/CoverageBlend.h"

#include <algorithm>
#include <cassert>

namespace stacklet {

namespace {

// Two channels at once, 16 bits apart: (d × (255 − a) + c × a) / 255 rounded,
// each lane at most 255 × 255, so no lane carries into the next. The division
// is (t + (t >> 8)) >> 8 with t = x + 128, exact for every such x.
uint32_t blendLanes(uint32_t destination, uint32_t color, uint32_t coverage)
{
    constexpr uint32_t Lanes = 0x00FF00FF;
    uint32_t t = (destination & Lanes) * (255 - coverage) + (color & Lanes) * coverage + 0x00800080;
    t += (t >> 8) & Lanes;
    return (t >> 8) & Lanes;
}

Pixel blend(Pixel destination, Pixel color, uint32_t coverage)
{
    const uint32_t redBlue = blendLanes(destination, color, coverage);
    const uint32_t green = blendLanes(destination >> 8, color >> 8, coverage) & 0xFF;
    return 0xFF000000u | redBlue | (green << 8);
}

} // namespace

Rect blendCoverage(Surface& surface, const Rect& drawable, const CoverageBitmap& bitmap, int64_t x, int64_t y,
                   Pixel color)
{
    assert(drawable.isEmpty() || drawable.intersected(surface.bounds()) == drawable);
    const int64_t left = std::max<int64_t>(x, drawable.left);
    const int64_t top = std::max<int64_t>(y, drawable.top);
    const int64_t right = std::min<int64_t>(x + bitmap.width, drawable.right);
    const int64_t bottom = std::min<int64_t>(y + bitmap.rows, drawable.bottom);
    if (right <= left || bottom <= top)
        return {};
    // Inside the drawable area now, so every value fits in 32 bits.
    const Rect area{int32_t(left), int32_t(top), int32_t(right), int32_t(bottom)};
    const Pixel solid = color | 0xFF000000u;
    for (int32_t row = area.top; row < area.bottom; ++row) {
        const uint8_t* coverage = bitmap.values + size_t(row - y) * size_t(bitmap.width) + size_t(area.left - x);
        Pixel* out = surface.row(row) + area.left;
        for (int32_t i = 0; i < area.width(); ++i) {
            if (coverage[i] == 255)
                out[i] = solid;
            else if (coverage[i] != 0)
                out[i] = blend(out[i], color, coverage[i]);
        }
    }
    return area;
}

} // namespace stacklet
