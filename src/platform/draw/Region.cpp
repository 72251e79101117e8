/*
 * Regions here are single rectangles, created on the heap for the caller, who ends each with
 * DeleteObject.
 */
#include "stacklet/platform/Gdi.h"

#include <new>

namespace stacklet {

namespace {
constexpr int32_t RegionError = 0;
constexpr int32_t NullRegion = 1;
constexpr int32_t SimpleRegion = 2;
} // namespace

HRGN CreateRectRgnIndirect(const Rect& rect)
{
    // Gives null when memory runs out, rather than throwing.
    return new (std::nothrow) RegionObject{rect};
}

int32_t SelectClipRgn(HDC hdc, HRGN region)
{
    if (!hdc)
        return RegionError;
    if (!region) {
        // Without a clip, drawableArea() spans the whole surface.
        hdc->setClip(std::nullopt);
        return NullRegion;
    }
    hdc->setClip(region->rect);
    return SimpleRegion;
}

bool DeleteObject(HRGN region)
{
    if (!region)
        return false;
    delete region;
    return true;
}

} // namespace stacklet
