/*
 * Draws a scaled destination row straight from its one or two source rows when AVX-512 support is
 * compiled in. The constructor turns the column taps into groups once, and blendRow() reuses them
 * for each row, so its image and row filter must belong to the same scale. There sumAcross()
 * filters the source rows sideways, their sums are weighted together and rounded, and over()
 * blends the result. The unpacks split pixels within 128-bit lanes and the later packs undo just
 * that, so no final reordering is needed.
 */
#include "platform/picture/TwoTapRows.h"

#include "platform/picture/BoxFilter.h"

#if defined(STACKLET_BOX_AVX512)
// GCC 12's AVX-512 shift intrinsics pass _mm512_undefined_epi32() as the
// unused merge source, which it then reports as maybe uninitialized.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <immintrin.h>

#include <algorithm>

namespace stacklet::picture {

namespace {

constexpr size_t GroupColumns = 16;
constexpr int32_t WindowColumns = 32;

} // namespace

TwoTapRows::TwoTapRows(const AxisFilter& columns, size_t width)
{
    for (size_t dx = 0; dx < width; dx += GroupColumns) {
        Group group;
        group.base = columns.sources()[columns.firsts()[dx]];
        group.count = uint32_t(std::min(GroupColumns, width - dx));
        for (size_t k = 0; k < group.count; ++k) {
            const uint32_t begin = columns.firsts()[dx + k];
            const uint32_t taps = columns.firsts()[dx + k + 1] - begin;
            const int32_t first = columns.sources()[begin] - group.base;
            // One column that does not fit drops the groups built so far, so usable() is false for
            // the whole width. Two taps starting at place 30 still fit; starting at 31 they would
            // need a 33rd column.
            if (taps > 2 || first + int32_t(taps) > WindowColumns) {
                m_groups.clear();
                return;
            }
            group.firstTap[k] = first;
            // A single tap is named twice, with weight 0 for the second. With base 24, two taps
            // from source column 46 become places 22 and 23.
            group.secondTap[k] = first + int32_t(taps) - 1;
            const uint32_t pair = columns.weights()[begin] | (taps == 2 ? columns.weights()[begin + 1] << 16 : 0);
            // The pair is repeated for the pixel's four channels: column 6 goes to weights[2],
            // entries 4 to 7.
            std::fill_n(&group.weights[k % 4][k / 4 * 4], 4, pair);
        }
        m_groups.push_back(group);
    }
}

namespace {


// Each destination column's channels of one source row, from `row` on, as
// 32-bit sums of its taps: columns 4i + k in lane i of sums[k].
__attribute__((target("avx512f,avx512bw"), always_inline)) inline void
sumAcross(const Pixel* row, __mmask16 low, __mmask16 high, __m512i firstTap, __m512i secondTap,
          const uint32_t (*weights)[16], __m512i* sums)
{
    const __m512i zero = _mm512_setzero_si512();
    const __m512i a = _mm512_maskz_loadu_epi32(low, row);
    const __m512i b = _mm512_maskz_loadu_epi32(high, row + 16);
    // Places 0 to 15 pick from a and 16 to 31 from b, so place 22 is lane 6 of b.
    const __m512i left = _mm512_permutex2var_epi32(a, firstTap, b);
    const __m512i right = _mm512_permutex2var_epi32(a, secondTap, b);
    const __m512i columns01 = _mm512_unpacklo_epi8(left, right);
    const __m512i columns23 = _mm512_unpackhi_epi8(left, right);
    const __m512i words[4] = {_mm512_unpacklo_epi8(columns01, zero), _mm512_unpackhi_epi8(columns01, zero),
                              _mm512_unpacklo_epi8(columns23, zero), _mm512_unpackhi_epi8(columns23, zero)};
    // Each 32-bit lane now holds a channel of the left tap below that of the right, matching the
    // halves of the weight pair, so one multiply-add gives the channel's sum.
    for (int k = 0; k < 4; ++k)
        sums[k] = _mm512_madd_epi16(words[k], _mm512_loadu_si512(weights[k]));
}

// Source-over of filtered pixels onto destination pixels, 16-bit channels
// both, where (t + (t >> 8) + 1) >> 8 is t / 255.
__attribute__((target("avx512f,avx512bw"), always_inline)) inline __m512i over(__m512i source, __m512i destination)
{
    const __m512i alpha = _mm512_shufflehi_epi16(_mm512_shufflelo_epi16(source, 0xFF), 0xFF);
    // The largest t is 255 · 255 + 127 = 65152, and the additions below bring it to 65407, still
    // within 16 bits. For a destination of 200 under alpha 128, t is 25527 and 100 is kept.
    const __m512i t = _mm512_add_epi16(_mm512_mullo_epi16(destination, _mm512_sub_epi16(_mm512_set1_epi16(255), alpha)),
                                       _mm512_set1_epi16(127));
    const __m512i kept =
        _mm512_srli_epi16(_mm512_add_epi16(_mm512_add_epi16(t, _mm512_srli_epi16(t, 8)), _mm512_set1_epi16(1)), 8);
    return _mm512_add_epi16(source, kept);
}

} // namespace

// A destination pixel's sum is the exact integer of the two passes: each
// source row's two taps through pmaddwd (channel × 12-bit weight, twice, in
// 32 bits), then the rows' weights by vpmulld. The blend is blendRow's, in
// 16-bit lanes, with the same packs.
__attribute__((target("avx512f,avx512bw"))) void TwoTapRows::blendRow(const Image32& image, const AxisFilter& rows,
                                                                        size_t dy, Pixel* out) const
{
    const uint32_t begin = rows.firsts()[dy];
    const bool twoRows = rows.firsts()[dy + 1] - begin == 2;
    const size_t stride = size_t(image.width);
    const Pixel* top = image.pixels.data() + size_t(rows.sources()[begin]) * stride;
    // With one source row, that row is summed again at weight 0, so the loop needs no second case
    // and the next destination row's tap is not read.
    const Pixel* bottom = twoRows ? image.pixels.data() + size_t(rows.sources()[begin + 1]) * stride : top;
    const __m512i topWeight = _mm512_set1_epi32(int32_t(rows.weights()[begin]));
    const __m512i bottomWeight = _mm512_set1_epi32(twoRows ? int32_t(rows.weights()[begin + 1]) : 0);
    const __m512i zero = _mm512_setzero_si512();
    const __m512i half = _mm512_set1_epi32(int32_t(1u << (FilterProductBits - 1)));
    for (const Group& group : m_groups) {
        // The window may run past the image's right edge, and the masks keep those lanes from
        // being read. With width 48 and base 24, all of low and 8 lanes of high are loaded.
        const int64_t inImage = int64_t(image.width) - group.base;
        const __mmask16 low = firstLanes(inImage);
        const __mmask16 high = firstLanes(inImage - 16);
        const __m512i firstTap = _mm512_loadu_si512(group.firstTap);
        const __m512i secondTap = _mm512_loadu_si512(group.secondTap);
        __m512i upper[4];
        __m512i lower[4];
        sumAcross(top + group.base, low, high, firstTap, secondTap, group.weights, upper);
        sumAcross(bottom + group.base, low, high, firstTap, secondTap, group.weights, lower);
        __m512i channels[4];
        for (int k = 0; k < 4; ++k) {
            const __m512i sums = _mm512_add_epi32(_mm512_mullo_epi32(upper[k], topWeight),
                                                  _mm512_mullo_epi32(lower[k], bottomWeight));
            // Adding half rounds to nearest. The shift is logical, so a set top bit is not taken
            // for a sign.
            channels[k] = _mm512_srli_epi32(_mm512_add_epi32(sums, half), int(FilterProductBits));
        }
        // The last group may be short: at width 20 it has 4 columns, and pixels past them are
        // neither read nor written.
        const __mmask16 stored = firstLanes(group.count);
        const __m512i under = _mm512_maskz_loadu_epi32(stored, out);
        const __m512i pixels01 = over(_mm512_packus_epi32(channels[0], channels[1]), _mm512_unpacklo_epi8(under, zero));
        const __m512i pixels23 = over(_mm512_packus_epi32(channels[2], channels[3]), _mm512_unpackhi_epi8(under, zero));
        _mm512_mask_storeu_epi32(out, stored, _mm512_packus_epi16(pixels01, pixels23));
        out += GroupColumns;
    }
}

} // namespace stacklet::picture

#endif
