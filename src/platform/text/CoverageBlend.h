#pragma once
// Blending a glyph's coverage over a surface in one colour.

#include "stacklet/platform/Color.h"
#include "stacklet/platform/Rect.h"
#include "stacklet/platform/Surface.h"

#include <cstdint>
#include <vector>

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

// The glyphs of one line, gathered so that their coverages combine (the
// larger one wins where glyphs overlap) before any pixel is written. Only the
// parts inside `drawable` (which must lie on the surface) are kept. The
// bitmaps must outlive the mask.
class CoverageMask {
public:
    explicit CoverageMask(const Rect& drawable) : m_drawable(drawable) {}

    void add(const CoverageBitmap& bitmap, int64_t x, int64_t y);
    [[nodiscard]] const Rect& drawable() const { return m_drawable; }
    // The union of the glyph boxes inside the drawable area.
    [[nodiscard]] const Rect& box() const { return m_box; }
    // The combined coverage of every pixel of box(), row after row.
    [[nodiscard]] std::vector<uint8_t> combined() const;

private:
    struct Placed {
        CoverageBitmap bitmap;
        Rect visible; // the part of the bitmap's box inside the drawable area
        int64_t x, y;
    };
    Rect m_drawable;
    Rect m_box;
    std::vector<Placed> m_glyphs;
};

// Blends the mask in `color` over the colour most of the pixels around the
// glyphs have: those of the mask's box with no coverage and the ring of
// pixels around the box, inside the drawable area. None of those is written,
// so printing the same mask again finds the same colour and gives the same
// pixels. Without any such pixel, coverage from one half up is drawn solid
// and the rest not at all. Returns the area changed.
Rect blendOverSurroundings(Surface& surface, const CoverageMask& mask, Pixel color);

} // namespace stacklet
