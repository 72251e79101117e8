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

constexpr uint32_t Half = 1u << (FilterProductBits - 1);

} // namespace

TwoTapRows::TwoTapRows(const AxisFilter& columns, size_t width, Lanes lanes) : m_lanes(lanes)
{
    const size_t step = size_t(lanes);
    const int32_t window = 2 * int32_t(step);
    for (size_t dx = 0; dx < width; dx += step) {
        Group group;
        group.base = columns.sources()[columns.firsts()[dx]];
        group.count = uint32_t(std::min(step, width - dx));
        for (size_t k = 0; k < group.count; ++k) {
            const uint32_t begin = columns.firsts()[dx + k];
            const uint32_t taps = columns.firsts()[dx + k + 1] - begin;
            const int32_t first = columns.sources()[begin] - group.base;
            if (taps > 2 || first + int32_t(taps) > window) {
                m_groups.clear();
                return;
            }
            group.firstTap[k] = first;
            group.secondTap[k] = first + int32_t(taps) - 1;
            const uint32_t pair = columns.weights()[begin] | (taps == 2 ? columns.weights()[begin + 1] << 16 : 0);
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
    const __m512i left = _mm512_permutex2var_epi32(a, firstTap, b);
    const __m512i right = _mm512_permutex2var_epi32(a, secondTap, b);
    const __m512i columns01 = _mm512_unpacklo_epi8(left, right);
    const __m512i columns23 = _mm512_unpackhi_epi8(left, right);
    const __m512i words[4] = {_mm512_unpacklo_epi8(columns01, zero), _mm512_unpackhi_epi8(columns01, zero),
                              _mm512_unpacklo_epi8(columns23, zero), _mm512_unpackhi_epi8(columns23, zero)};
#pragma GCC unroll 4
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

// The two rows' sums weighed, rounded to 8 bits: the rows' weights add up to
// FilterWeightOne, so top · w + bottom · (one − w) is bottom · one +
// (top − bottom) · w, one vpmulld (exact modulo 2^32, and the sum is below
// 255 · 2^24).
__attribute__((target("avx512f,avx512bw"), always_inline)) inline __m512i
rounded(__m512i upper, __m512i lower, __m512i topWeight)
{
    const __m512i sums = _mm512_add_epi32(_mm512_slli_epi32(lower, int(FilterWeightBits)),
                                          _mm512_mullo_epi32(_mm512_sub_epi32(upper, lower), topWeight));
    return _mm512_srli_epi32(_mm512_add_epi32(sums, _mm512_set1_epi32(int32_t(Half))), int(FilterProductBits));
}

} // namespace

// A destination pixel's sum is the exact integer of the two passes: each
// source row's two taps through pmaddwd (channel × 12-bit weight, twice, in
// 32 bits), then the rows' weights. The blend is blendRow's, in 16-bit lanes,
// with the same packs.
void TwoTapRows::blendRow(const Image32& image, const AxisFilter& rows, size_t dy, Pixel* out) const
{
    const uint32_t begin = rows.firsts()[dy];
    const bool twoRows = rows.firsts()[dy + 1] - begin == 2;
    const size_t stride = size_t(image.width);
    const Pixel* top = image.pixels.data() + size_t(rows.sources()[begin]) * stride;
    const Pixel* bottom = twoRows ? image.pixels.data() + size_t(rows.sources()[begin + 1]) * stride : top;
    const uint32_t topWeight = twoRows ? rows.weights()[begin] : FilterWeightOne;
    if (m_lanes == Lanes::Avx512)
        blendRow512(top, bottom, image.width, topWeight, out);
    else
        blendRow256(top, bottom, image.width, topWeight, out);
}

__attribute__((target("avx512f,avx512bw"))) void TwoTapRows::blendRow512(const Pixel* top, const Pixel* bottom,
                                                                           int32_t imageWidth, uint32_t topWeight,
                                                                           Pixel* out) const
{
    const __m512i weight = _mm512_set1_epi32(int32_t(topWeight));
    const __m512i zero = _mm512_setzero_si512();
    for (const Group& group : m_groups) {
        const int64_t inImage = int64_t(imageWidth) - group.base;
        const __mmask16 low = firstLanes(inImage);
        const __mmask16 high = firstLanes(inImage - 16);
        const __m512i firstTap = _mm512_loadu_si512(group.firstTap);
        const __m512i secondTap = _mm512_loadu_si512(group.secondTap);
        __m512i upper[4];
        __m512i lower[4];
        sumAcross(top + group.base, low, high, firstTap, secondTap, group.weights, upper);
        sumAcross(bottom + group.base, low, high, firstTap, secondTap, group.weights, lower);
        __m512i channels[4];
#pragma GCC unroll 4
        for (int k = 0; k < 4; ++k)
            channels[k] = rounded(upper[k], lower[k], weight);
        const __mmask16 stored = firstLanes(group.count);
        const __m512i under = _mm512_maskz_loadu_epi32(stored, out);
        const __m512i pixels01 = over(_mm512_packus_epi32(channels[0], channels[1]), _mm512_unpacklo_epi8(under, zero));
        const __m512i pixels23 = over(_mm512_packus_epi32(channels[2], channels[3]), _mm512_unpackhi_epi8(under, zero));
        _mm512_mask_storeu_epi32(out, stored, _mm512_packus_epi16(pixels01, pixels23));
        out += size_t(Lanes::Avx512);
    }
}

namespace {

constexpr size_t Avx2Step = size_t(TwoTapRows::Lanes::Avx2);

// Eight pixels of `row` from `at`, those at or past `inRow` read as 0.
__attribute__((target("avx2"), always_inline)) inline __m256i loadEight(const Pixel* at, int64_t inRow)
{
    if (inRow >= int64_t(Avx2Step))
        return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i mask = _mm256_cmpgt_epi32(_mm256_set1_epi32(int32_t(std::max<int64_t>(inRow, 0))), lanes);
    return _mm256_maskload_epi32(reinterpret_cast<const int*>(at), mask);
}

// Lane i of the sixteen pixels of `a` then `b` at places[i].
__attribute__((target("avx2"), always_inline)) inline __m256i pick(__m256i a, __m256i b, __m256i places)
{
    return _mm256_blendv_epi8(_mm256_permutevar8x32_epi32(a, places), _mm256_permutevar8x32_epi32(b, places),
                              _mm256_cmpgt_epi32(places, _mm256_set1_epi32(7)));
}

// sumAcross in 256-bit lanes: the window's sixteen pixels are two loads, and
// a tap's pixel comes from the first or the second by its place's bit 3.
__attribute__((target("avx2"), always_inline)) inline void
sumAcross256(const Pixel* row, int64_t inRow, __m256i firstTap, __m256i secondTap, const uint32_t (*weights)[16],
             __m256i* sums)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i a = loadEight(row, inRow);
    const __m256i b = loadEight(row + Avx2Step, inRow - int64_t(Avx2Step));
    const __m256i left = pick(a, b, firstTap);
    const __m256i right = pick(a, b, secondTap);
    const __m256i columns01 = _mm256_unpacklo_epi8(left, right);
    const __m256i columns23 = _mm256_unpackhi_epi8(left, right);
    const __m256i words[4] = {_mm256_unpacklo_epi8(columns01, zero), _mm256_unpackhi_epi8(columns01, zero),
                              _mm256_unpacklo_epi8(columns23, zero), _mm256_unpackhi_epi8(columns23, zero)};
#pragma GCC unroll 4
    for (int k = 0; k < 4; ++k)
        sums[k] = _mm256_madd_epi16(words[k], _mm256_loadu_si256(reinterpret_cast<const __m256i*>(weights[k])));
}

__attribute__((target("avx2"), always_inline)) inline __m256i over256(__m256i source, __m256i destination)
{
    const __m256i alpha = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(source, 0xFF), 0xFF);
    const __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(destination, _mm256_sub_epi16(_mm256_set1_epi16(255), alpha)),
                                       _mm256_set1_epi16(127));
    const __m256i kept =
        _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), _mm256_set1_epi16(1)), 8);
    return _mm256_add_epi16(source, kept);
}

__attribute__((target("avx2"), always_inline)) inline __m256i rounded256(__m256i upper, __m256i lower,
                                                                          __m256i topWeight)
{
    const __m256i sums = _mm256_add_epi32(_mm256_slli_epi32(lower, int(FilterWeightBits)),
                                          _mm256_mullo_epi32(_mm256_sub_epi32(upper, lower), topWeight));
    return _mm256_srli_epi32(_mm256_add_epi32(sums, _mm256_set1_epi32(int32_t(Half))), int(FilterProductBits));
}

} // namespace

// blendRow512 eight columns a step. Unpacks and packs work inside each
// 128-bit half, as the AVX-512 ones do inside each quarter, so the weights'
// layout is the same; a last step of fewer columns goes through a copy, as
// AVX2 has no cheap masked store.
__attribute__((target("avx2"))) void TwoTapRows::blendRow256(const Pixel* top, const Pixel* bottom, int32_t imageWidth,
                                                              uint32_t topWeight, Pixel* out) const
{
    const __m256i weight = _mm256_set1_epi32(int32_t(topWeight));
    const __m256i zero = _mm256_setzero_si256();
    for (const Group& group : m_groups) {
        const int64_t inImage = int64_t(imageWidth) - group.base;
        const __m256i firstTap = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(group.firstTap));
        const __m256i secondTap = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(group.secondTap));
        __m256i upper[4];
        __m256i lower[4];
        sumAcross256(top + group.base, inImage, firstTap, secondTap, group.weights, upper);
        sumAcross256(bottom + group.base, inImage, firstTap, secondTap, group.weights, lower);
        __m256i channels[4];
#pragma GCC unroll 4
        for (int k = 0; k < 4; ++k)
            channels[k] = rounded256(upper[k], lower[k], weight);
        Pixel partial[Avx2Step]{};
        Pixel* const target = group.count == Avx2Step ? out : partial;
        if (target == partial)
            std::copy_n(out, group.count, partial);
        const __m256i under = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(target));
        const __m256i pixels01 = over256(_mm256_packus_epi32(channels[0], channels[1]), _mm256_unpacklo_epi8(under, zero));
        const __m256i pixels23 = over256(_mm256_packus_epi32(channels[2], channels[3]), _mm256_unpackhi_epi8(under, zero));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(target), _mm256_packus_epi16(pixels01, pixels23));
        if (target == partial)
            std::copy_n(partial, group.count, out);
        out += Avx2Step;
    }
}

} // namespace stacklet::picture

#endif
