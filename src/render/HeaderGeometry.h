#pragma once
// The geometry the band animations (the group switch, item scrolling) share.

#include "stacklet/platform/Gdi.h"
#include "stacklet/platform/PictureBox.h"
#include "stacklet/platform/Variant.h"

#include <cstdint>
#include <optional>

namespace stacklet {

// Where the item area of the current group ends: the top edge of the first
// header stacked at the bottom, or the surface's bottom when the last group is current.
[[nodiscard]] inline int32_t clipLine(const PictureBox& surface, int32_t groups, int32_t current, int32_t buttonHeight)
{
    return nearest(double(surface.ScaleHeight()) - double(groups - current) * buttonHeight);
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

} // namespace stacklet
