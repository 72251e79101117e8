#pragma once
// The clipping every pixel primitive shares, and the row loops built on it.
//
// A primitive clips its source to the source surface (moving the destination
// by as much as the source lost), then clips the destination to the drawable
// area (moving the source back), returns when nothing is left, and only then
// walks rows by stride. Callers report damage themselves, once per call.

#include "stacklet/platform/Rect.h"
#include "stacklet/platform/Surface.h"

#include <cstdint>

namespace stacklet {

// A block copy after clipping.
struct ClippedCopy {
    Rect destination; // empty when nothing is left to copy
    Point source;     // the source pixel that lands on destination's top-left corner
};

// Clips copying a width × height block from `source` to `destination`.
// `sourceBounds` is what may be read (the source surface), `drawable` what may
// be written. Any int32 values are accepted: sums are taken in 64 bits, and a
// zero or negative size gives an empty destination.
[[nodiscard]] ClippedCopy clipCopy(Point destination, Point source, int32_t width, int32_t height,
                                   const Rect& sourceBounds, const Rect& drawable);

// Fills the part of `rect` inside `drawable` (which must lie on the surface)
// and returns that part; reports no damage.
Rect fillClipped(Surface& surface, const Rect& drawable, const Rect& rect, Pixel value);

// The same in logical pixels: `rect` and `drawable` (which must lie within the
// surface's logicalBounds()) are clipped first, then every logical pixel left
// fills its N × N device pixels. Returns the device pixels written.
Rect fillLogical(Surface& surface, const Rect& drawable, const Rect& rect, Pixel value);

// The smallest rectangle holding both; an empty operand adds nothing.
[[nodiscard]] Rect boundingUnion(const Rect& a, const Rect& b);

} // namespace stacklet
