#pragma once
// The geometry the band animations (the group switch, item scrolling) share.

#include "stacklet/platform/Gdi.h"
#include "stacklet/platform/PictureBox.h"
#include "stacklet/platform/Variant.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

namespace stacklet {

// Where the item area of the current group ends: the top edge of the first
// header stacked at the bottom, or the surface's bottom when the last group is
// current. In 64 bits: a current group far outside the groups (any Long is
// allowed) puts it far off the surface. The surface is in pixel scale, so its
// height is whole and the rounding of the whole line is that of the height.
[[nodiscard]] inline int64_t clipLine(const PictureBox& surface, int64_t groups, int64_t current, int32_t buttonHeight)
{
    return int64_t{nearest(surface.ScaleHeight())} - (groups - current) * buttonHeight;
}

// What an animation copies with: both device contexts and the surface's width.
struct BandDrawing {
    HDC surface;
    HDC cache;
    int32_t width;
};

// Puts the surface in pixel scale; nothing to draw with (no value) without
// groups, a surface, or a device context for either box.
[[nodiscard]] inline std::optional<BandDrawing> bandDrawing(PictureBox* surface, PictureBox* cache, int32_t groups)
{
    if (!surface)
        return std::nullopt;
    surface->setScaleMode(ScaleModes::Pixels);
    BandDrawing drawing{surface->hDC(), cache ? cache->hDC() : nullptr, nearest(surface->ScaleWidth())};
    if (groups == 0 || !drawing.surface || !drawing.cache)
        return std::nullopt;
    return drawing;
}

// Copies `height` whole-width rows from row `from` of `source` to row `to` of
// the surface. Rows are 64-bit (see clipLine); the rows cut here, above row 0
// and beyond any surface's height, are rows the copy would clip away anyway,
// so what lands on the surface is exactly what the uncut copy would give.
inline void copyRows(const BandDrawing& drawing, int64_t to, HDC source, int64_t from, int64_t height)
{
    constexpr int64_t BeyondAnySurface = std::numeric_limits<int32_t>::max() / 2;
    const int64_t above = std::max<int64_t>({0, -to, -from});
    to += above;
    from += above;
    height = std::min({height - above, BeyondAnySurface - to, BeyondAnySurface - from});
    if (height > 0)
        BitBlt(drawing.surface, 0, int32_t(to), drawing.width, int32_t(height), source, 0, int32_t(from), SRCCOPY);
}

} // namespace stacklet
