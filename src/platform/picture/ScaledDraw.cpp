#include "stacklet/platform/ScaledDraw.h"

#include "platform/picture/BoxFilter.h"
#include "platform/picture/PictureLimits.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define STACKLET_BLEND_AVX2 1
#endif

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

constexpr uint32_t Half = 1u << (picture::FilterProductBits - 1);

// One pixel's filtered channel sums, rounded to 8 bits each.
Pixel roundedPixel(const uint32_t* sums)
{
    auto channel = [&](int c) { return (sums[c] + Half) >> picture::FilterProductBits; };
    return channel(3) << 24 | channel(2) << 16 | channel(1) << 8 | channel(0);
}

// Source-over of a row of filtered pixels. over() of a clear pixel gives the
// destination and of an opaque one the pixel itself, so every pixel blends
// alike: four at a time in 16-bit lanes, where (t + (t >> 8) + 1) >> 8 is
// t / 255 for every t = d · keep + 127 that occurs.
#if defined(STACKLET_BLEND_AVX2)
// blendRow's vector part eight pixels at a time where the processor has AVX2;
// returns the pixels it blended. Packs work inside 128-bit halves, so their
// 64-bit quarters are put back in order after each.
__attribute__((target("avx2"))) size_t blendEights(const uint32_t* sums, Pixel* out, size_t width)
{
    const __m256i half = _mm256_set1_epi32(int32_t(Half));
    const __m256i rounding = _mm256_set1_epi16(127);
    const __m256i one = _mm256_set1_epi16(1);
    const __m256i opaque = _mm256_set1_epi16(255);
    size_t dx = 0;
    for (; dx + 8 <= width; dx += 8) {
        __m256i pixels[2];
        for (size_t four = 0; four < 2; ++four) {
            const auto* at = reinterpret_cast<const __m256i*>(sums + 4 * (dx + 4 * four));
            const __m256i first = _mm256_srli_epi32(_mm256_add_epi32(_mm256_loadu_si256(at), half), int(picture::FilterProductBits));
            const __m256i second = _mm256_srli_epi32(_mm256_add_epi32(_mm256_loadu_si256(at + 1), half), int(picture::FilterProductBits));
            const __m256i source = _mm256_permute4x64_epi64(_mm256_packs_epi32(first, second), 0xD8);
            const __m256i under = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(out + dx + 4 * four)));
            const __m256i alpha = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(source, 0xFF), 0xFF);
            const __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(under, _mm256_sub_epi16(opaque, alpha)), rounding);
            const __m256i kept = _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), one), 8);
            pixels[four] = _mm256_add_epi16(source, kept);
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + dx),
                            _mm256_permute4x64_epi64(_mm256_packus_epi16(pixels[0], pixels[1]), 0xD8));
    }
    return dx;
}
#endif

void blendRow(const uint32_t* sums, Pixel* out, size_t width)
{
    size_t dx = 0;
#if defined(STACKLET_BLEND_AVX2)
    if (picture::vectorWidth() >= picture::VectorWidth::Avx2)
        dx = blendEights(sums, out, width);
#endif
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i half = _mm_set1_epi32(int32_t(Half));
    const __m128i rounding = _mm_set1_epi16(127);
    const __m128i one = _mm_set1_epi16(1);
    const __m128i opaque = _mm_set1_epi16(255);
    auto channels = [&](size_t x) {
        const __m128i pixel = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sums + 4 * x));
        return _mm_srli_epi32(_mm_add_epi32(pixel, half), int(picture::FilterProductBits));
    };
    auto blend = [&](__m128i source, __m128i destination) {
        const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(source, 0xFF), 0xFF);
        const __m128i t = _mm_add_epi16(_mm_mullo_epi16(destination, _mm_sub_epi16(opaque, alpha)), rounding);
        const __m128i kept = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), one), 8);
        return _mm_add_epi16(source, kept);
    };
    const size_t vectorEnd = picture::vectorWidth() >= picture::VectorWidth::Sse2 ? width / 4 * 4 : dx;
    for (; dx < vectorEnd; dx += 4) {
        auto* at = reinterpret_cast<__m128i*>(out + dx);
        const __m128i under = _mm_loadu_si128(at);
        const __m128i pixels01 = _mm_packs_epi32(channels(dx), channels(dx + 1));
        const __m128i pixels23 = _mm_packs_epi32(channels(dx + 2), channels(dx + 3));
        _mm_storeu_si128(at, _mm_packus_epi16(blend(pixels01, _mm_unpacklo_epi8(under, zero)),
                                              blend(pixels23, _mm_unpackhi_epi8(under, zero))));
    }
#endif
    for (; dx < width; ++dx) {
        const Pixel p = roundedPixel(sums + 4 * dx);
        if (p != 0)
            out[dx] = (p >> 24) == 0xFF ? p : over(p, out[dx]);
    }
}

// The tap tables and row buffers of the last scale drawn on this thread. A
// list draws its icons at one size and clip over and over, so the tables are
// built once for them, not once per draw.
class ScalePlan {
public:
    picture::BoxFilter& filterFor(const Image32& image, const Rect& target, const Rect& area)
    {
        const std::array<int32_t, 8> key{image.width,          image.height,        target.width(),
                                         target.height(),      area.left - target.left, area.right - target.left,
                                         area.top - target.top, area.bottom - target.top};
        if (!m_filter || key != m_key) {
            m_filter.reset();
            m_columns.emplace(key[0], key[2], key[4], key[5]);
            m_rows.emplace(key[1], key[3], key[6], key[7]);
            m_filter.emplace(*m_columns, *m_rows, size_t(area.width()));
            m_sums.resize(4 * (size_t(area.width()) + 1));
            m_key = key;
        }
        return *m_filter;
    }
    [[nodiscard]] uint32_t* sums() { return m_sums.data(); }

private:
    std::array<int32_t, 8> m_key{};
    std::optional<picture::AxisFilter> m_columns;
    std::optional<picture::AxisFilter> m_rows;
    std::optional<picture::BoxFilter> m_filter;
    std::vector<uint32_t> m_sums;
};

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
        auto drawOne = [&](size_t x) {
            const Pixel p = source[x];
            if (p != 0)
                out[x] = (p >> 24) == 0xFF ? p : over(p, out[x]);
        };
        size_t x = 0;
#if defined(__SSE2__)
        // Icons are mostly wholly clear or wholly opaque: four such pixels
        // at a time are skipped or stored as they are.
        const __m128i opaque = _mm_set1_epi32(0xFF);
        for (; x + 4 <= width; x += 4) {
            const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + x));
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(four, 24), opaque)) == 0xFFFF)
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), four);
            else if (_mm_movemask_epi8(_mm_cmpeq_epi32(four, _mm_setzero_si128())) != 0xFFFF)
                for (size_t k = x; k < x + 4; ++k)
                    drawOne(k);
        }
#endif
        for (; x < width; ++x)
            drawOne(x);
    }
}

// Bilinear from the source pixels' centres, premultiplied, edges clamped;
// `area` lies inside both the surface and `target`. Weights are in 1/256 on
// each axis, so a channel's sum fits 32 bits and rounds once.
void drawSmoothlyEnlarged(Surface& surface, const Image32& image, const Rect& target, const Rect& area)
{
    struct Tap {
        int32_t first;
        int32_t second;
        uint32_t weight; // of `second`, 0 to 256
    };
    auto taps = [](int32_t from, int32_t to, int32_t begin, int32_t end) {
        std::vector<Tap> out;
        for (int32_t d = begin; d < end; ++d) {
            // Centre of destination pixel d in source pixels, less a half.
            const int64_t at256 = ((2 * int64_t(d) + 1) * from * 256) / (2 * int64_t(to)) - 128;
            const int64_t clamped = std::clamp<int64_t>(at256, 0, int64_t(from - 1) * 256);
            const auto first = int32_t(clamped >> 8);
            out.push_back(Tap{first, std::min(first + 1, from - 1), uint32_t(clamped & 0xFF)});
        }
        return out;
    };
    const std::vector<Tap> columns = taps(image.width, target.width(), area.left - target.left, area.right - target.left);
    const std::vector<Tap> rows = taps(image.height, target.height(), area.top - target.top, area.bottom - target.top);
    auto channel = [](Pixel p, int shift) { return (p >> shift) & 0xFFu; };
    for (size_t y = 0; y < rows.size(); ++y) {
        const Tap& row = rows[y];
        const Pixel* upper = image.pixels.data() + size_t(row.first) * size_t(image.width);
        const Pixel* lower = image.pixels.data() + size_t(row.second) * size_t(image.width);
        Pixel* out = surface.row(area.top + int32_t(y)) + area.left;
        for (size_t x = 0; x < columns.size(); ++x) {
            const Tap& column = columns[x];
            const Pixel corners[4] = {upper[column.first], upper[column.second], lower[column.first],
                                      lower[column.second]};
            const uint32_t weights[4] = {(256 - column.weight) * (256 - row.weight), column.weight * (256 - row.weight),
                                         (256 - column.weight) * row.weight, column.weight * row.weight};
            Pixel p = 0;
            for (const int shift : {24, 16, 8, 0}) {
                uint32_t sum = 0;
                for (size_t k = 0; k < 4; ++k)
                    sum += channel(corners[k], shift) * weights[k];
                p |= ((sum + 32768) >> 16) << shift;
            }
            if (p != 0)
                out[x] = (p >> 24) == 0xFF ? p : over(p, out[x]);
        }
    }
}

} // namespace

Rect drawImageScaled(Surface& surface, const Rect& drawable, const Image32& image, const Rect& target,
                     Enlargement enlargement)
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

    if (enlargement == Enlargement::Smooth && target.width() >= image.width && target.height() >= image.height) {
        drawSmoothlyEnlarged(surface, image, target, area);
        surface.notifyDamage(area);
        return area;
    }

    thread_local ScalePlan plan;
    picture::BoxFilter& filter = plan.filterFor(image, target, area);
    for (int32_t y = area.top; y < area.bottom; ++y) {
        Pixel* out = surface.row(y) + area.left;
        if (filter.blendRowDirectly(image, size_t(y - area.top), out))
            continue;
        filter.filterRow(image, size_t(y - area.top), plan.sums());
        blendRow(plan.sums(), out, size_t(area.width()));
    }
    surface.notifyDamage(area);
    return area;
}

Rect drawPictureScaled(Surface& surface, const Rect& drawable, const PictureObject& picture, const Rect& target,
                       Enlargement enlargement)
{
    if (target.isEmpty())
        return {};
    if (const std::shared_ptr<const Image32> image = picture.drawnImage(target.width(), target.height()))
        return drawImageScaled(surface, drawable, *image, target, enlargement);
    if (target.intersected(drawable).intersected(surface.bounds()).isEmpty())
        return {};
    // A target too large to keep at its size: decode, draw and drop.
    const Result<Image32> decoded = picture.decodedImage();
    return decoded ? drawImageScaled(surface, drawable, decoded.value(), target, enlargement) : Rect{};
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
