/*
 * Clips block copies and fills, and joins the rectangles that fills report. Pixels are written
 * only in fillClipped, which hands each row to fillPixels; fillLogical converts to device pixels
 * and ends there too. clipCopy touches no pixels and leaves the copying to its caller.
 */
#include "platform/draw/PixelBlock.h"
#include "platform/draw/PixelFill.h"

#include <algorithm>
#include <cassert>

namespace stacklet {

ClippedCopy clipCopy(Point destination, Point source, int32_t width, int32_t height, const Rect& sourceBounds,
                     const Rect& drawable)
{
    if (width <= 0 || height <= 0)
        return {};
    // Destination minus source: the shift that clipping on either side preserves.
    const int64_t dx = int64_t{destination.x} - source.x;
    const int64_t dy = int64_t{destination.y} - source.y;

    const int64_t sourceLeft = std::max<int64_t>(source.x, sourceBounds.left);
    const int64_t sourceTop = std::max<int64_t>(source.y, sourceBounds.top);
    const int64_t sourceRight = std::min<int64_t>(int64_t{source.x} + width, sourceBounds.right);
    const int64_t sourceBottom = std::min<int64_t>(int64_t{source.y} + height, sourceBounds.bottom);

    // Copying 10 pixels from source x -2 to destination x 5 gives dx 7. With source bounds 0..100
    // and drawable 0..10, the source span 0..8 lands on 7..15, is cut to 7..10, and reading starts
    // at 7 - 7 = 0.
    const int64_t left = std::max<int64_t>(sourceLeft + dx, drawable.left);
    const int64_t top = std::max<int64_t>(sourceTop + dy, drawable.top);
    const int64_t right = std::min<int64_t>(sourceRight + dx, drawable.right);
    const int64_t bottom = std::min<int64_t>(sourceBottom + dy, drawable.bottom);
    if (right <= left || bottom <= top)
        return {};
    // Every value now lies inside one of the two rectangles, so it fits in 32 bits.
    return ClippedCopy{Rect{int32_t(left), int32_t(top), int32_t(right), int32_t(bottom)},
                       Point{int32_t(left - dx), int32_t(top - dy)}};
}

Rect fillClipped(Surface& surface, const Rect& drawable, const Rect& rect, Pixel value)
{
    assert(drawable.isEmpty() || drawable.intersected(surface.bounds()) == drawable);
    const Rect area = rect.intersected(drawable);
    if (area.isEmpty())
        return {};
    for (int32_t y = area.top; y < area.bottom; ++y)
        fillPixels(surface.row(y) + area.left, size_t(area.width()), value);
    return area;
}

Rect fillLogical(Surface& surface, const Rect& drawable, const Rect& rect, Pixel value)
{
    if (surface.scale() == 1)
        return fillClipped(surface, drawable, rect, value);
    const Rect area = rect.intersected(drawable);
    if (area.isEmpty())
        return {};
    // The logical clip is already applied, so only the surface limits the device rectangle;
    // `drawable` is in logical units and would cut it wrongly here.
    return fillClipped(surface, surface.bounds(), surface.toDevice(area), value);
}

Rect boundingUnion(const Rect& a, const Rect& b)
{
    // An empty operand may carry arbitrary coordinates, which must not reach the min and max
    // below.
    if (a.isEmpty())
        return b.isEmpty() ? Rect{} : b;
    if (b.isEmpty())
        return a;
    return Rect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

} // namespace stacklet
