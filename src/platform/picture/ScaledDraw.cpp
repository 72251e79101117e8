#include "stacklet/platform/ScaledDraw.h"

#include "platform/picture/BoxFilter.h"
#include "platform/picture/PictureLimits.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace stacklet {

namespace {

// Source-over of a premultiplied pixel onto the destination.
Pixel over(Pixel source, Pixel destination)
{
    const uint32_t keep = 255 - (source >> 24);
    auto channel = [&](int shift) {
        const uint32_t d = (destination >> shift) & 0xFF;
        return (((source >> shift) & 0xFF) + (d * keep + 127) / 255) << shift;
    };
    return channel(24) | channel(16) | channel(8) | channel(0);
}

// `area` lies inside both the surface and `target`, which has the image's size.
void drawUnscaled(Surface& surface, const Image32& image, const Rect& target, const Rect& area)
{
    const size_t width = size_t(area.width());
    for (int32_t y = area.top; y < area.bottom; ++y) {
        const Pixel* source = image.pixels.data() + size_t(y - target.top) * size_t(image.width) +
                              size_t(area.left - target.left);
        Pixel* out = surface.row(y) + area.left;
        if (!image.hasAlpha) {
            std::memcpy(out, source, width * sizeof(Pixel));
            continue;
        }
        for (size_t x = 0; x < width; ++x) {
            const Pixel p = source[x];
            if (p != 0)
                out[x] = (p >> 24) == 0xFF ? p : over(p, out[x]);
        }
    }
}

} // namespace

Rect drawImageScaled(Surface& surface, const Rect& drawable, const Image32& image, const Rect& target)
{
    if (target.isEmpty() || image.width <= 0 || image.height <= 0)
        return {};
    const Rect area = target.intersected(drawable).intersected(surface.bounds());
    if (area.isEmpty())
        return {};

    // At its own size (an arrow bitmap) the picture is copied, not filtered.
    if (target.width() == image.width && target.height() == image.height) {
        drawUnscaled(surface, image, target, area);
        surface.notifyDamage(area);
        return area;
    }

    const picture::AxisFilter columns(image.width, target.width(), area.left - target.left,
                                      area.right - target.left);
    const picture::AxisFilter rows(image.height, target.height(), area.top - target.top, area.bottom - target.top);
    const size_t width = size_t(area.width());
    picture::BoxFilter filter(image, columns, rows, width);
    std::vector<uint32_t> sums(4 * width);
    constexpr uint32_t Half = 1u << (picture::FilterProductBits - 1);
    auto channel = [&](size_t dx, size_t c) { return (sums[4 * dx + c] + Half) >> picture::FilterProductBits; };
    for (int32_t y = area.top; y < area.bottom; ++y) {
        filter.filterRow(size_t(y - area.top), sums.data());
        Pixel* out = surface.row(y) + area.left;
        for (size_t dx = 0; dx < width; ++dx) {
            const Pixel p = channel(dx, 3) << 24 | channel(dx, 2) << 16 | channel(dx, 1) << 8 | channel(dx, 0);
            if (p == 0)
                continue;
            out[dx] = (p >> 24) == 0xFF ? p : over(p, out[dx]);
        }
    }
    surface.notifyDamage(area);
    return area;
}

Rect drawPictureScaled(Surface& surface, const Rect& drawable, const PictureObject& picture, const Rect& target)
{
    if (target.isEmpty())
        return {};
    if (const std::shared_ptr<const Image32> image = picture.drawnImage(target.width(), target.height()))
        return drawImageScaled(surface, drawable, *image, target);
    if (target.intersected(drawable).intersected(surface.bounds()).isEmpty())
        return {};
    // A target too large to keep at its size: decode, draw and drop.
    const Result<Image32> decoded = picture.decodedImage();
    return decoded ? drawImageScaled(surface, drawable, decoded.value(), target) : Rect{};
}

Result<Image32> scaledImage(const Image32& image, int32_t width, int32_t height)
{
    Surface canvas;
    if (!canvas.resize(width, height, 0))
        return Error{std::to_string(width) + " × " + std::to_string(height) + " pixels cannot be had for a rendition"};
    drawImageScaled(canvas, canvas.bounds(), image, canvas.bounds());
    Image32 scaled;
    scaled.width = width;
    scaled.height = height;
    scaled.pixels.resize(size_t(width) * size_t(height));
    for (int32_t y = 0; y < height; ++y)
        std::memcpy(scaled.pixels.data() + size_t(y) * size_t(width), canvas.row(y), size_t(width) * sizeof(Pixel));
    picture::markAlpha(scaled);
    return scaled;
}

} // namespace stacklet
