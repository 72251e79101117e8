#include "stacklet/platform/ScaledDraw.h"

#include "platform/picture/PictureLimits.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace stacklet {

namespace {

// Each axis's weights sum to 2^12, so a channel (8 bits) times a horizontal
// and a vertical weight stays within 32 bits: 255 × 2^24 < 2^32.
constexpr uint32_t WeightBits = 12;
constexpr uint32_t WeightOne = 1u << WeightBits;
constexpr uint32_t ProductBits = 2 * WeightBits;

// For each destination coordinate of one axis, the source coordinates it
// reads and their weights: one tap of full weight when enlarging (nearest),
// the covered source pixels with their share of the cover when reducing (box).
class AxisFilter {
public:
    // Destination coordinates `from` to `to` (exclusive), counted from the
    // target's start, of a `sourceSize` → `targetSize` scale.
    AxisFilter(int32_t sourceSize, int32_t targetSize, int32_t from, int32_t to)
    {
        m_first.reserve(size_t(to - from) + 1);
        const int64_t src = sourceSize;
        const int64_t dst = targetSize;
        for (int64_t d = from; d < to; ++d) {
            m_first.push_back(uint32_t(m_source.size()));
            if (dst >= src) {
                // The source pixel under the destination pixel's centre.
                m_source.push_back(int32_t((2 * d + 1) * src / (2 * dst)));
                m_weight.push_back(WeightOne);
                continue;
            }
            // In units of 1/dst source pixels, d covers [d·src, (d+1)·src)
            // and source pixel i covers [i·dst, (i+1)·dst). Weights come from
            // the running cover so that their rounding never loses a unit.
            const int64_t begin = d * src;
            const int64_t end = begin + src;
            int64_t covered = 0;
            uint32_t given = 0;
            for (int64_t i = begin / dst; i * dst < end; ++i) {
                covered += std::min(end, (i + 1) * dst) - std::max(begin, i * dst);
                const uint32_t upTo = uint32_t(covered * WeightOne / src);
                m_source.push_back(int32_t(i));
                m_weight.push_back(upTo - given);
                given = upTo;
            }
        }
        m_first.push_back(uint32_t(m_source.size()));
    }

    // Taps of destination coordinate d: firsts()[d] to firsts()[d + 1].
    [[nodiscard]] const uint32_t* firsts() const { return m_first.data(); }
    [[nodiscard]] const int32_t* sources() const { return m_source.data(); }
    [[nodiscard]] const uint32_t* weights() const { return m_weight.data(); }

private:
    std::vector<uint32_t> m_first;
    std::vector<int32_t> m_source;
    std::vector<uint32_t> m_weight;
};

// Four premultiplied channels, scaled by WeightOne² once summed.
struct Sum {
    uint32_t a{0};
    uint32_t r{0};
    uint32_t g{0};
    uint32_t b{0};
};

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

    const AxisFilter columns(image.width, target.width(), area.left - target.left, area.right - target.left);
    const AxisFilter rows(image.height, target.height(), area.top - target.top, area.bottom - target.top);
    const size_t width = size_t(area.width());
    std::vector<Sum> sums(width);

    // Raw pointers: the sums are uint32_t too, and through a vector the
    // compiler would reload the taps after every store.
    const uint32_t* firstX = columns.firsts();
    const int32_t* sourceX = columns.sources();
    const uint32_t* weightX = columns.weights();
    for (int32_t y = area.top; y < area.bottom; ++y) {
        const size_t dy = size_t(y - area.top);
        std::fill(sums.begin(), sums.end(), Sum{});
        for (uint32_t ty = rows.firsts()[dy]; ty < rows.firsts()[dy + 1]; ++ty) {
            const Pixel* source = image.pixels.data() + size_t(rows.sources()[ty]) * size_t(image.width);
            const uint32_t wy = rows.weights()[ty];
            Sum* sum = sums.data();
            for (size_t dx = 0; dx < width; ++dx) {
                uint32_t a = 0, r = 0, g = 0, b = 0;
                for (uint32_t tx = firstX[dx]; tx < firstX[dx + 1]; ++tx) {
                    const Pixel p = source[sourceX[tx]];
                    const uint32_t wx = weightX[tx];
                    a += (p >> 24) * wx;
                    r += ((p >> 16) & 0xFF) * wx;
                    g += ((p >> 8) & 0xFF) * wx;
                    b += (p & 0xFF) * wx;
                }
                sum[dx].a += a * wy;
                sum[dx].r += r * wy;
                sum[dx].g += g * wy;
                sum[dx].b += b * wy;
            }
        }

        Pixel* out = surface.row(y) + area.left;
        constexpr uint32_t Half = 1u << (ProductBits - 1);
        for (size_t dx = 0; dx < width; ++dx) {
            const Sum& sum = sums[dx];
            const Pixel p = ((sum.a + Half) >> ProductBits) << 24 | ((sum.r + Half) >> ProductBits) << 16 |
                            ((sum.g + Half) >> ProductBits) << 8 | ((sum.b + Half) >> ProductBits);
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
