#include "platform/text/CoverageBlend.h"

#include "platform/draw/PixelBlock.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstring>
#include <optional>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace stacklet {

namespace {

// Two channels at once, 16 bits apart: (d × (255 − a) + c × a) / 255 rounded,
// each lane at most 255 × 255, so no lane carries into the next. The division
// is (t + (t >> 8)) >> 8 with t = x + 128, exact for every such x.
uint32_t blendLanes(uint32_t destination, uint32_t color, uint32_t coverage)
{
    constexpr uint32_t Lanes = 0x00FF00FF;
    uint32_t t = (destination & Lanes) * (255 - coverage) + (color & Lanes) * coverage + 0x00800080;
    t += (t >> 8) & Lanes;
    return (t >> 8) & Lanes;
}

Pixel blend(Pixel destination, Pixel color, uint32_t coverage)
{
    const uint32_t redBlue = blendLanes(destination, color, coverage);
    const uint32_t green = blendLanes(destination >> 8, color >> 8, coverage) & 0xFF;
    return 0xFF000000u | redBlue | (green << 8);
}

// The colour of the pixels around the mask's glyphs that most of them have,
// or none when there is no such pixel on the drawable area.
std::optional<Pixel> surroundingColor(const Surface& surface, const CoverageMask& mask,
                                      const std::vector<uint8_t>& coverage)
{
    const Rect& box = mask.box();
    const Rect around = Rect{box.left - 1, box.top - 1, box.right + 1, box.bottom + 1}.intersected(mask.drawable());
    // Captions lie on a plain face: a few colours are plenty, and a colour
    // first seen when the list is full is rarer than the ones kept.
    constexpr size_t MaxColors = 16;
    std::array<std::pair<Pixel, uint32_t>, MaxColors> counts{};
    size_t used = 0;
    for (int32_t y = around.top; y < around.bottom; ++y) {
        const Pixel* row = surface.row(y);
        for (int32_t x = around.left; x < around.right; ++x) {
            const bool inBox = x >= box.left && x < box.right && y >= box.top && y < box.bottom;
            if (inBox && coverage[size_t(y - box.top) * size_t(box.width()) + size_t(x - box.left)] != 0)
                continue;
            const Pixel pixel = row[x] | 0xFF000000u;
            auto* const end = counts.begin() + used;
            auto* found = std::find_if(counts.begin(), end, [&](const auto& entry) { return entry.first == pixel; });
            if (found == end) {
                if (used == MaxColors)
                    continue;
                *found = {pixel, 0};
                ++used;
            }
            ++found->second;
        }
    }
    if (used == 0)
        return std::nullopt;
    // The first seen wins a tie: the scan order is fixed, so the choice is too.
    return std::max_element(counts.begin(), counts.begin() + used,
                            [](const auto& a, const auto& b) { return a.second < b.second; })
        ->first;
}

} // namespace

void CoverageMask::add(const CoverageBitmap& bitmap, int64_t x, int64_t y)
{
    const int64_t left = std::max<int64_t>(x, m_drawable.left);
    const int64_t top = std::max<int64_t>(y, m_drawable.top);
    const int64_t right = std::min<int64_t>(x + bitmap.width, m_drawable.right);
    const int64_t bottom = std::min<int64_t>(y + bitmap.rows, m_drawable.bottom);
    if (right <= left || bottom <= top)
        return;
    const Rect visible{int32_t(left), int32_t(top), int32_t(right), int32_t(bottom)};
    m_glyphs.push_back({bitmap, visible, x, y});
    m_box = boundingUnion(m_box, visible);
}

std::vector<uint8_t> CoverageMask::combined() const
{
    std::vector<uint8_t> values(size_t(m_box.width()) * size_t(m_box.height()), 0);
    for (const Placed& placed : m_glyphs) {
        for (int32_t row = placed.visible.top; row < placed.visible.bottom; ++row) {
            const uint8_t* source = placed.bitmap.values + size_t(row - placed.y) * size_t(placed.bitmap.width) +
                                    size_t(placed.visible.left - placed.x);
            uint8_t* target = values.data() + size_t(row - m_box.top) * size_t(m_box.width()) +
                              size_t(placed.visible.left - m_box.left);
            for (int32_t i = 0; i < placed.visible.width(); ++i)
                target[i] = std::max(target[i], source[i]);
        }
    }
    return values;
}

Rect blendOverSurroundings(Surface& surface, const CoverageMask& mask, Pixel color)
{
    const Rect& box = mask.box();
    if (box.isEmpty())
        return {};
    const std::vector<uint8_t> coverage = mask.combined();
    const std::optional<Pixel> background = surroundingColor(surface, mask, coverage);
    const Pixel solid = color | 0xFF000000u;
    for (int32_t y = box.top; y < box.bottom; ++y) {
        const uint8_t* row = coverage.data() + size_t(y - box.top) * size_t(box.width());
        Pixel* out = surface.row(y) + box.left;
        for (int32_t i = 0; i < box.width(); ++i) {
            if (row[i] == 255 || (!background && row[i] >= 128))
                out[i] = solid;
            else if (row[i] != 0 && background)
                out[i] = blend(*background, color, row[i]);
        }
    }
    return box;
}

Rect blendCoverage(Surface& surface, const Rect& drawable, const CoverageBitmap& bitmap, int64_t x, int64_t y,
                   Pixel color)
{
    assert(drawable.isEmpty() || drawable.intersected(surface.bounds()) == drawable);
    const int64_t left = std::max<int64_t>(x, drawable.left);
    const int64_t top = std::max<int64_t>(y, drawable.top);
    const int64_t right = std::min<int64_t>(x + bitmap.width, drawable.right);
    const int64_t bottom = std::min<int64_t>(y + bitmap.rows, drawable.bottom);
    if (right <= left || bottom <= top)
        return {};
    // Inside the drawable area now, so every value fits in 32 bits.
    const Rect area{int32_t(left), int32_t(top), int32_t(right), int32_t(bottom)};
    const Pixel solid = color | 0xFF000000u;
    for (int32_t row = area.top; row < area.bottom; ++row) {
        const uint8_t* coverage = bitmap.values + size_t(row - y) * size_t(bitmap.width) + size_t(area.left - x);
        Pixel* out = surface.row(row) + area.left;
        const int32_t width = area.width();
        auto blendOne = [&](int32_t k) {
            if (coverage[k] == 255)
                out[k] = solid;
            else if (coverage[k] != 0)
                out[k] = blend(out[k], color, coverage[k]);
        };
        int32_t i = 0;
#if defined(__SSE2__)
        // Monochrome glyphs cover pixels wholly or not at all: four such
        // pixels take the colour where covered in one masked store.
        const __m128i solids = _mm_set1_epi32(int32_t(solid));
        for (; i + 4 <= width; i += 4) {
            uint32_t four = 0;
            std::memcpy(&four, coverage + i, sizeof four);
            if (four == 0)
                continue;
            // Every byte 0 or 255: each bit equals the one below it within its byte.
            if (((four ^ (four << 1)) & 0xFEFEFEFEu) != 0) {
                for (int32_t k = i; k < i + 4; ++k)
                    blendOne(k);
                continue;
            }
            __m128i mask = _mm_cvtsi32_si128(int32_t(four));
            mask = _mm_unpacklo_epi8(mask, mask);
            mask = _mm_unpacklo_epi16(mask, mask);
            auto* const at = reinterpret_cast<__m128i*>(out + i);
            const __m128i old = _mm_loadu_si128(at);
            _mm_storeu_si128(at, _mm_or_si128(_mm_and_si128(mask, solids), _mm_andnot_si128(mask, old)));
        }
#endif
        for (; i < width; ++i)
            blendOne(i);
    }
    return area;
}

} // namespace stacklet
