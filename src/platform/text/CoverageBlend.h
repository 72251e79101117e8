#pragma once
// Blending a glyph's coverage over a surface in one colour.

#include "stacklet/platform/Color.h"
#include "stacklet/platform/Rect.h"
#include "stacklet/platform/Surface.h"

#include <cstdint>

namespace stacklet {

// An 8-bit coverage bitmap: `width` × `rows` values, row after row.
struct CoverageBitmap {
    const uint8_t* values{nullptr};
    int32_t width{0};
    int32_t rows{0};
};

// Blends `bitmap`, its first value at (x, y), over the surface: each channel
// moves from the destination towards `color` by coverage / 255 and the result
// is opaque; coverage 0 leaves the pixel as it was. Touches only pixels inside
// `drawable` (which must lie on the surface); positions far outside any
// surface are fine. Returns the part of the bitmap's box that was inside.
Rect blendCoverage(Surface& surface, const Rect& drawable, const CoverageBitmap& bitmap, int64_t x, int64_t y,
                   Pixel color);

} // namespace stacklet
