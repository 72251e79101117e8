#include "platform/draw/PixelBlock.h"
#include "stacklet/platform/Gdi.h"

#include <cstddef>
#include <cstring>

namespace stacklet {

namespace {

// Copies a block that clipCopy has already clipped to both surfaces.
// Within one surface the block may overlap itself; the result is that of a
// copy through a temporary: rows go bottom-up when the block moves down, and
// memmove takes care of overlap inside a row or a contiguous block.
void copyClippedBlock(Surface& destination, const Surface& source, const ClippedCopy& block)
{
    const Rect& area = block.destination;
    const size_t width = size_t(area.width());
    const size_t height = size_t(area.height());
    const Pixel* from = source.row(block.source.y) + block.source.x;
    Pixel* to = destination.row(area.top) + area.left;

    // Whole rows at one stride: the pixels between the end of one row and the start
    // of the next are only the destination's padding, so the block is one memmove.
    if (source.stride() == destination.stride() && area.left == 0 && block.source.x == 0 &&
        area.width() == destination.width()) {
        std::memmove(to, from, ((height - 1) * destination.stride() + width) * sizeof(Pixel));
        return;
    }

    const size_t rowBytes = width * sizeof(Pixel);
    if (&source != &destination) {
        for (size_t y = 0; y < height; ++y)
            std::memcpy(to + y * destination.stride(), from + y * source.stride(), rowBytes);
        return;
    }
    const size_t stride = destination.stride();
    if (area.top > block.source.y) {
        for (size_t y = height; y-- > 0;)
            std::memmove(to + y * stride, from + y * stride, rowBytes);
    } else {
        for (size_t y = 0; y < height; ++y)
            std::memmove(to + y * stride, from + y * stride, rowBytes);
    }
}

} // namespace

bool BitBlt(HDC hdcDest, int32_t x, int32_t y, int32_t cx, int32_t cy, HDC hdcSrc, int32_t x1, int32_t y1,
            uint32_t rop)
{
    if (!hdcDest || !hdcSrc || rop != SRCCOPY)
        return false;
    Surface& destination = hdcDest->surface();
    const Surface& source = hdcSrc->surface();
    const int32_t scale = destination.scale();
    // Logical pixels of two scales do not map onto each other block for block.
    if (source.scale() != scale)
        return false;
    ClippedCopy block =
        clipCopy(Point{x, y}, Point{x1, y1}, cx, cy, source.logicalBounds(), hdcDest->drawableArea());
    if (block.destination.isEmpty())
        return true;
    // Clipped, the logical block lies on both surfaces, so its device pixels fit in 32 bits;
    // clipping again in device pixels only cuts a partial last block of a surface.
    if (scale != 1)
        block = clipCopy(Point{block.destination.left * scale, block.destination.top * scale},
                         Point{block.source.x * scale, block.source.y * scale}, block.destination.width() * scale,
                         block.destination.height() * scale, source.bounds(), hdcDest->deviceDrawableArea());
    if (block.destination.isEmpty())
        return true;
    copyClippedBlock(destination, source, block);
    destination.notifyDamage(block.destination);
    return true;
}

} // namespace stacklet
