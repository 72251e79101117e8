#include "platform/picture/BoxFilter.h"

#include <algorithm>
#include <array>
#include <bit>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define STACKLET_BOX_AVX2 1
#endif

namespace stacklet::picture {

namespace {

// The column sums of one source column: each channel of the rows `dy`
// reads, times their weights.
void sumColumn(const Pixel* column, size_t stride, const AxisFilter& rows, size_t dy, uint32_t* out)
{
    uint32_t sums[4] = {0, 0, 0, 0};
    for (uint32_t t = rows.firsts()[dy]; t < rows.firsts()[dy + 1]; ++t) {
        const Pixel p = column[size_t(rows.sources()[t]) * stride];
        for (uint32_t c = 0; c < 4; ++c)
            sums[c] += ((p >> (8 * c)) & 0xFF) * rows.weights()[t];
    }
    std::memcpy(out, sums, sizeof sums);
}

#if defined(__SSE2__)
constexpr int32_t VectorColumns = 4;

// sumColumn for four adjacent columns. Weighted taps go in pairs through
// pmaddwd (two rows' channels interleaved as 16-bit lanes, times the pair of
// weights, added into 32 bits); equal weights add 16-bit channels and
// multiply once, which gives the same integers.
void sumFourColumns(const Pixel* column, size_t stride, const AxisFilter& rows, size_t dy, uint32_t* out)
{
    const __m128i zero = _mm_setzero_si128();
    const uint32_t begin = rows.firsts()[dy];
    const uint32_t end = rows.firsts()[dy + 1];
    auto row = [&](uint32_t t) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(column + size_t(rows.sources()[t]) * stride));
    };
    __m128i sums[4] = {zero, zero, zero, zero};
    auto addPairs = [&](__m128i twoRows01, __m128i twoRows23, __m128i weights) {
        sums[0] = _mm_add_epi32(sums[0], _mm_madd_epi16(_mm_unpacklo_epi8(twoRows01, zero), weights));
        sums[1] = _mm_add_epi32(sums[1], _mm_madd_epi16(_mm_unpackhi_epi8(twoRows01, zero), weights));
        sums[2] = _mm_add_epi32(sums[2], _mm_madd_epi16(_mm_unpacklo_epi8(twoRows23, zero), weights));
        sums[3] = _mm_add_epi32(sums[3], _mm_madd_epi16(_mm_unpackhi_epi8(twoRows23, zero), weights));
    };
    if (rows.equalWeights(dy)) {
        __m128i columns01 = zero;
        __m128i columns23 = zero;
        for (uint32_t t = begin; t < end; ++t) {
            const __m128i pixels = row(t);
            columns01 = _mm_add_epi16(columns01, _mm_unpacklo_epi8(pixels, zero));
            columns23 = _mm_add_epi16(columns23, _mm_unpackhi_epi8(pixels, zero));
        }
        // Each 16-bit sum beside a zero, times the weight beside a zero.
        const __m128i weight = _mm_set1_epi32(int32_t(rows.weights()[begin]));
        for (int half = 0; half < 2; ++half) {
            const __m128i words = half == 0 ? columns01 : columns23;
            sums[2 * half] = _mm_madd_epi16(_mm_unpacklo_epi16(words, zero), weight);
            sums[2 * half + 1] = _mm_madd_epi16(_mm_unpackhi_epi16(words, zero), weight);
        }
    } else {
        for (uint32_t t = begin; t < end; t += 2) {
            const bool pair = t + 1 < end;
            const __m128i first = row(t);
            const __m128i second = pair ? row(t + 1) : zero;
            const uint32_t weights = rows.weights()[t] | (pair ? rows.weights()[t + 1] : 0) << 16;
            addPairs(_mm_unpacklo_epi8(first, second), _mm_unpackhi_epi8(first, second),
                     _mm_set1_epi32(int32_t(weights)));
        }
    }
    for (int i = 0; i < 4; ++i)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4 * i), sums[i]);
}
#endif

#if defined(STACKLET_BOX_AVX2)
constexpr uint32_t WideColumns = 8;

// sumFourColumns for eight columns in 256-bit lanes, taken only where the
// processor reports AVX2. The byte and word unpacks work inside each 128-bit
// half, so the sums come out as columns (0, 4), (1, 5), (2, 6), (3, 7) and are
// put back in order when stored.
__attribute__((target("avx2"))) void sumEightColumns(const Pixel* column, size_t stride, const AxisFilter& rows,
                                                      size_t dy, uint32_t* out)
{
    const __m256i zero = _mm256_setzero_si256();
    const uint32_t begin = rows.firsts()[dy];
    const uint32_t end = rows.firsts()[dy + 1];
    __m256i sums[4] = {zero, zero, zero, zero};
    if (rows.equalWeights(dy)) {
        __m256i columns01 = zero;
        __m256i columns23 = zero;
        for (uint32_t t = begin; t < end; ++t) {
            const __m256i pixels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(column + size_t(rows.sources()[t]) * stride));
            columns01 = _mm256_add_epi16(columns01, _mm256_unpacklo_epi8(pixels, zero));
            columns23 = _mm256_add_epi16(columns23, _mm256_unpackhi_epi8(pixels, zero));
        }
        const __m256i weight = _mm256_set1_epi32(int32_t(rows.weights()[begin]));
        sums[0] = _mm256_madd_epi16(_mm256_unpacklo_epi16(columns01, zero), weight);
        sums[1] = _mm256_madd_epi16(_mm256_unpackhi_epi16(columns01, zero), weight);
        sums[2] = _mm256_madd_epi16(_mm256_unpacklo_epi16(columns23, zero), weight);
        sums[3] = _mm256_madd_epi16(_mm256_unpackhi_epi16(columns23, zero), weight);
    } else {
        for (uint32_t t = begin; t < end; t += 2) {
            const bool pair = t + 1 < end;
            const __m256i first = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(column + size_t(rows.sources()[t]) * stride));
            const __m256i second = pair ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(column + size_t(rows.sources()[t + 1]) * stride)) : zero;
            const uint32_t weights = rows.weights()[t] | (pair ? rows.weights()[t + 1] : 0) << 16;
            const __m256i pairWeights = _mm256_set1_epi32(int32_t(weights));
            const __m256i rows01 = _mm256_unpacklo_epi8(first, second);
            const __m256i rows23 = _mm256_unpackhi_epi8(first, second);
            sums[0] = _mm256_add_epi32(sums[0], _mm256_madd_epi16(_mm256_unpacklo_epi8(rows01, zero), pairWeights));
            sums[1] = _mm256_add_epi32(sums[1], _mm256_madd_epi16(_mm256_unpackhi_epi8(rows01, zero), pairWeights));
            sums[2] = _mm256_add_epi32(sums[2], _mm256_madd_epi16(_mm256_unpacklo_epi8(rows23, zero), pairWeights));
            sums[3] = _mm256_add_epi32(sums[3], _mm256_madd_epi16(_mm256_unpackhi_epi8(rows23, zero), pairWeights));
        }
    }
    auto* to = reinterpret_cast<__m256i*>(out);
    _mm256_storeu_si256(to, _mm256_permute2x128_si256(sums[0], sums[1], 0x20));
    _mm256_storeu_si256(to + 1, _mm256_permute2x128_si256(sums[2], sums[3], 0x20));
    _mm256_storeu_si256(to + 2, _mm256_permute2x128_si256(sums[0], sums[1], 0x31));
    _mm256_storeu_si256(to + 3, _mm256_permute2x128_si256(sums[2], sums[3], 0x31));
}

// 255 × this many channels fit an unsigned 16-bit word.
constexpr uint32_t MaxEqualBoxTaps = 256;

// The channel sums in 16-bit words of one destination column's box of
// equal weights, `taps` source columns of `rowTaps` rows from `top`:
// pmaddubsw of two rows' bytes interleaved adds each channel of the two. The
// words hold source columns (0, 2) + (1, 3) in the low half and (4, 6) +
// (5, 7) in the high half, B G R A each. `FixedTaps`, when not 0, is both
// counts, so that the loops unroll.
template <uint32_t FixedTaps>
__attribute__((target("avx2"), always_inline)) inline __m256i boxWords(const Pixel* top, size_t stride,
                                                                        uint32_t rowTaps, uint32_t taps)
{
    if constexpr (FixedTaps != 0) {
        rowTaps = FixedTaps;
        taps = FixedTaps;
    }
    const __m256i ones = _mm256_set1_epi8(1);
    const __m256i zero = _mm256_setzero_si256();
    __m256i sums01 = zero;
    __m256i sums23 = zero;
    auto load = [top, stride](uint32_t t, uint32_t x) {
        return reinterpret_cast<const __m256i*>(top + t * stride + x);
    };
    for (uint32_t x = 0; x < taps; x += WideColumns) {
#pragma GCC unroll 16
        for (uint32_t t = 0; t < rowTaps; t += 2) {
            const __m256i first = _mm256_loadu_si256(load(t, x));
            const __m256i second = t + 1 < rowTaps ? _mm256_loadu_si256(load(t + 1, x)) : zero;
            sums01 = _mm256_add_epi16(sums01, _mm256_maddubs_epi16(_mm256_unpacklo_epi8(first, second), ones));
            sums23 = _mm256_add_epi16(sums23, _mm256_maddubs_epi16(_mm256_unpackhi_epi8(first, second), ones));
        }
    }
    return _mm256_add_epi16(sums01, sums23);
}

// Both passes at once where every tap of both axes weighs the same and each
// destination column reads whole groups of eight source columns: the channels
// of a box add up in 16 bits (`rowTaps` × the column taps × 255 fits an
// unsigned word), and one product by both weights gives the same integers as
// the two passes. Two destination columns share the last additions and the
// product, one in each 128-bit half; `out` takes an even number of them.
// A destination pixel's taps are adjacent source pixels on both axes.
template <uint32_t FixedTaps>
__attribute__((target("avx2"))) void sumEqualBoxes(const Image32& image, const AxisFilter& columns,
                                                    const AxisFilter& rows, size_t width, size_t dy, uint32_t* out)
{
    const uint32_t rowBegin = rows.firsts()[dy];
    const uint32_t rowTaps = rows.firsts()[dy + 1] - rowBegin;
    const size_t stride = size_t(image.width);
    const Pixel* top = image.pixels.data() + size_t(rows.sources()[rowBegin]) * stride;
    const uint32_t weight = rows.weights()[rowBegin];
    auto box = [&](size_t dx) {
        const uint32_t begin = columns.firsts()[dx];
        return std::pair{top + columns.sources()[begin], columns.firsts()[dx + 1] - begin};
    };
    for (size_t dx = 0; dx < width; dx += 2) {
        const auto [left, leftTaps] = box(dx);
        const __m256i first = boxWords<FixedTaps>(left, stride, rowTaps, leftTaps);
        __m256i second = _mm256_setzero_si256();
        int32_t secondProduct = 0;
        if (dx + 1 < width) {
            const auto [right, rightTaps] = box(dx + 1);
            second = boxWords<FixedTaps>(right, stride, rowTaps, rightTaps);
            secondProduct = int32_t(columns.weights()[columns.firsts()[dx + 1]] * weight);
        }
        __m256i pairs = _mm256_add_epi16(_mm256_permute2x128_si256(first, second, 0x20),
                                         _mm256_permute2x128_si256(first, second, 0x31));
        pairs = _mm256_add_epi16(pairs, _mm256_srli_si256(pairs, 8));
        const __m256i products = _mm256_inserti128_si256(
            _mm256_set1_epi32(int32_t(columns.weights()[columns.firsts()[dx]] * weight)), _mm_set1_epi32(secondProduct), 1);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 4 * dx),
                            _mm256_mullo_epi32(_mm256_unpacklo_epi16(pairs, _mm256_setzero_si256()), products));
    }
}

// Both rows' pixels of `first` and `second` added channel by channel into
// `words` (16-bit), each 128-bit half on its own.
__attribute__((target("avx2"), always_inline)) inline __m256i addTwoRows(__m256i words, __m256i first, __m256i second)
{
    const __m256i ones = _mm256_set1_epi8(1);
    words = _mm256_add_epi16(words, _mm256_maddubs_epi16(_mm256_unpacklo_epi8(first, second), ones));
    return _mm256_add_epi16(words, _mm256_maddubs_epi16(_mm256_unpackhi_epi8(first, second), ones));
}

// The boxWords of the boxes at `left` and `left` + 8 added, box 0 in the low
// half and box 1 in the high half, for rows that start 16
// bytes past a 32-byte boundary, where a 256-bit load of a box would cross
// it every time (and a cache line every other time): the pair's middle is one
// aligned load, its two outer quarters another pair of loads, and how the
// pixels are shared between the halves does not change their sums.
template <uint32_t FixedTaps>
__attribute__((target("avx2"), always_inline)) inline __m256i alignedBoxPair(const Pixel* left, size_t stride,
                                                                              uint32_t rowTaps)
{
    if constexpr (FixedTaps != 0)
        rowTaps = FixedTaps;
    const __m256i zero = _mm256_setzero_si256();
    // Two sums, so that the additions' latencies overlap.
    __m256i words = zero;
    __m256i middleWords = zero;
#pragma GCC unroll 16
    for (uint32_t t = 0; t < rowTaps; t += 2) {
        const bool two = t + 1 < rowTaps;
        const Pixel* row = left + t * stride;
        const Pixel* next = row + stride;
        const __m256i outer = _mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(row + 12),
                                                  reinterpret_cast<const __m128i*>(row));
        const __m256i nextOuter = two ? _mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(next + 12),
                                                            reinterpret_cast<const __m128i*>(next))
                                      : zero;
        words = addTwoRows(words, outer, nextOuter);
        const __m256i middle = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + 4));
        middleWords =
            addTwoRows(middleWords, middle, two ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(next + 4)) : zero);
    }
    return _mm256_add_epi16(words, middleWords);
}

// The sums of four boxes in the order [0 1 | 2 3] (64-bit quarters), from
// their boxWords, or from two alignedBoxPairs (boxes 0 and 1, then 2 and 3).
__attribute__((target("avx2"), always_inline)) inline __m256i fourBoxes(const __m256i* boxes)
{
    const __m256i a = _mm256_add_epi16(_mm256_unpacklo_epi64(boxes[0], boxes[1]), _mm256_unpackhi_epi64(boxes[0], boxes[1]));
    const __m256i b = _mm256_add_epi16(_mm256_unpacklo_epi64(boxes[2], boxes[3]), _mm256_unpackhi_epi64(boxes[2], boxes[3]));
    return _mm256_add_epi16(_mm256_permute2x128_si256(a, b, 0x20), _mm256_permute2x128_si256(a, b, 0x31));
}

__attribute__((target("avx2"), always_inline)) inline __m256i fourBoxesOfPairs(__m256i pair01, __m256i pair23)
{
    const __m256i sums = _mm256_add_epi16(_mm256_unpacklo_epi64(pair01, pair23), _mm256_unpackhi_epi64(pair01, pair23));
    return _mm256_permute4x64_epi64(sums, 0xD8);
}

// Eight 8 × `rowTaps` boxes of equal weights side by side from `left`
// (`count` of them; the rest are 0), filtered and blended onto eight
// destination pixels at `out` in one pass: the product of a box's weights is
// 2^k, so (sum · 2^k + 2^23) >> 24 is (sum + 2^(23 − k)) >> (24 − k), which a
// 16-bit word holds (see BoxFilter::blendEqualEights). The boxes' quarters
// are added into the order [0 1 | 2 3] and [4 5 | 6 7] in which blendEights
// packs its 16-bit pixels. `FixedTaps`, when not 0, is `rowTaps`, with all
// eight boxes there, so that the loops unroll; `Aligned` reads them through
// alignedBoxPair. Not inlined: each variant's loops then get the registers
// and the code layout of a function of their own (a quarter faster).
template <uint32_t FixedTaps, bool Aligned>
__attribute__((target("avx2"), noinline)) void blendEightBoxes(const Pixel* left, size_t stride, uint32_t rowTaps, size_t count,
                                                      __m256i rounding, __m128i shift, Pixel* out)
{
    __m256i sums[2];
    if constexpr (Aligned) {
        __m256i pairs[WideColumns / 2];
#pragma GCC unroll 4
        for (size_t p = 0; p < WideColumns / 2; ++p)
            pairs[p] = alignedBoxPair<FixedTaps>(left + 2 * WideColumns * p, stride, rowTaps);
        sums[0] = fourBoxesOfPairs(pairs[0], pairs[1]);
        sums[1] = fourBoxesOfPairs(pairs[2], pairs[3]);
    } else {
        __m256i words[WideColumns];
#pragma GCC unroll 8
        for (size_t c = 0; c < WideColumns; ++c)
            words[c] = FixedTaps != 0 || c < count
                           ? boxWords<FixedTaps>(left + WideColumns * c, stride, rowTaps, WideColumns)
                           : _mm256_setzero_si256();
        sums[0] = fourBoxes(words);
        sums[1] = fourBoxes(words + 4);
    }
    const __m256i sources[2] = {_mm256_srl_epi16(_mm256_add_epi16(sums[0], rounding), shift),
                                _mm256_srl_epi16(_mm256_add_epi16(sums[1], rounding), shift)};
    const __m256i opaque = _mm256_set1_epi16(255);
    __m256i pixels[2];
#pragma GCC unroll 2
    for (size_t four = 0; four < 2; ++four) {
        const __m256i under = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(out + 4 * four)));
        const __m256i alpha = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(sources[four], 0xFF), 0xFF);
        const __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(under, _mm256_sub_epi16(opaque, alpha)),
                                           _mm256_set1_epi16(127));
        const __m256i kept =
            _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), _mm256_set1_epi16(1)), 8);
        pixels[four] = _mm256_add_epi16(sources[four], kept);
    }
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out),
                        _mm256_permute4x64_epi64(_mm256_packus_epi16(pixels[0], pixels[1]), 0xD8));
}

// The second pass for two destination columns at a time, one in each 128-bit
// half: every column's taps padded to `taps` with weight 0, one vpmulld a tap.
// `out` takes an even number of columns. `FixedTaps`, when not 0, is `taps`,
// so that the loop unrolls (3 : 2 reductions have two taps everywhere).
template <uint32_t FixedTaps>
__attribute__((target("avx2"))) void sumRowPairs(const AxisFilter& columns, size_t width, uint32_t taps,
                                                  const uint32_t* pairWeights, const uint32_t* columnSums,
                                                  uint32_t* out)
{
    if constexpr (FixedTaps != 0)
        taps = FixedTaps;
    const int32_t first = columns.firstSource();
    auto start = [&](size_t dx) {
        return columnSums + (dx < width ? 4 * size_t(columns.sources()[columns.firsts()[dx]] - first) : 0);
    };
    for (size_t dx = 0; dx < width; dx += 2) {
        const uint32_t* left = start(dx);
        const uint32_t* right = start(dx + 1);
        __m256i sums = _mm256_setzero_si256();
        for (uint32_t t = 0; t < taps; ++t, pairWeights += 8) {
            const __m256i pixels = _mm256_inserti128_si256(
                _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(left + 4 * t))),
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(right + 4 * t)), 1);
            sums = _mm256_add_epi32(
                sums, _mm256_mullo_epi32(pixels, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pairWeights))));
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 4 * dx), sums);
    }
}
#endif

// STACKLET_VECTOR_WIDTH (avx512, avx2, sse2 or plain) caps the width for a
// whole process, so that a benchmark on a wide processor can measure what a
// narrower one runs; anything else leaves the processor's best.
VectorWidth widthFromEnvironment()
{
    const char* name = std::getenv("STACKLET_VECTOR_WIDTH");
    const std::string_view asked = name != nullptr ? name : "";
    for (const auto& [spelling, width] : {std::pair{"plain", VectorWidth::Plain}, std::pair{"sse2", VectorWidth::Sse2},
                                          std::pair{"avx2", VectorWidth::Avx2}})
        if (asked == spelling)
            return width;
    return VectorWidth::Avx512;
}

// Read on the first draw, not at load time.
std::atomic<VectorWidth>& widestAllowed()
{
    static std::atomic<VectorWidth> widest{widthFromEnvironment()};
    return widest;
}

VectorWidth processorWidth()
{
#if defined(STACKLET_BOX_AVX2)
    static const VectorWidth widest = !__builtin_cpu_supports("avx2") ? VectorWidth::Sse2
                                      : hasAvx512()                   ? VectorWidth::Avx512
                                                                      : VectorWidth::Avx2;
    return widest;
#elif defined(__SSE2__)
    return VectorWidth::Sse2;
#else
    return VectorWidth::Plain;
#endif
}

using ChannelSums = uint32_t __attribute__((vector_size(16)));

ChannelSums columnSum(const uint32_t* columnSums, int32_t column)
{
    ChannelSums sums;
    std::memcpy(&sums, columnSums + 4 * size_t(column), sizeof sums);
    return sums;
}

// The second pass: each destination column's taps of the column sums.
void sumRow(const AxisFilter& columns, size_t width, const uint32_t* columnSums, uint32_t* out)
{
    const int32_t first = columns.firstSource();
    for (size_t dx = 0; dx < width; ++dx) {
        // A destination column's taps read adjacent source columns.
        const uint32_t begin = columns.firsts()[dx];
        const uint32_t taps = columns.firsts()[dx + 1] - begin;
        const uint32_t* column = columnSums + 4 * size_t(columns.sources()[begin] - first);
        const uint32_t* weights = columns.weights() + begin;
        ChannelSums sums{};
        if (columns.equalWeights(dx)) {
            for (uint32_t t = 0; t < taps; ++t)
                sums += columnSum(column, int32_t(t));
            sums *= weights[0];
        } else {
            for (uint32_t t = 0; t < taps; ++t)
                sums += columnSum(column, int32_t(t)) * weights[t];
        }
        std::memcpy(out + 4 * dx, &sums, sizeof sums);
    }
}

// The two passes of one destination row.
void filterRowSums(const Image32& image, const AxisFilter& columns, const AxisFilter& rows, size_t width, size_t dy,
                   uint32_t equalColumnTaps, bool adjacentEights, uint32_t paddedTaps, const uint32_t* pairWeights,
                   uint32_t* columnSums, uint32_t* out)
{
    const VectorWidth vectors = vectorWidth();
#if defined(STACKLET_BOX_AVX2)
    const bool equalBoxes = equalColumnTaps != 0 && rows.equalWeights(dy) &&
                            (rows.firsts()[dy + 1] - rows.firsts()[dy]) * equalColumnTaps <= MaxEqualBoxTaps;
    if (vectors == VectorWidth::Avx512 && equalBoxes && adjacentEights) {
        sumEqualBoxesOfEight(image, columns, rows, width, dy, out);
        return;
    }
    if (vectors >= VectorWidth::Avx2 && equalBoxes) {
        // 8 × 8 boxes, as a 256 → 32 icon has, take the unrolled loops.
        if (equalColumnTaps == WideColumns && rows.firsts()[dy + 1] - rows.firsts()[dy] == WideColumns)
            sumEqualBoxes<WideColumns>(image, columns, rows, width, dy, out);
        else
            sumEqualBoxes<0>(image, columns, rows, width, dy, out);
        return;
    }
#else
    (void)equalColumnTaps;
    (void)adjacentEights;
    (void)paddedTaps;
    (void)pairWeights;
#endif
    const int32_t first = columns.firstSource();
    const int32_t last = columns.lastSource() + 1;
    const Pixel* start = image.pixels.data();
    const size_t stride = size_t(image.width);
    int32_t x = first;
#if defined(STACKLET_BOX_AVX2)
    if (vectors >= VectorWidth::Avx2) {
        for (; x + int32_t(WideColumns) <= last; x += int32_t(WideColumns))
            sumEightColumns(start + x, stride, rows, dy, columnSums + 4 * size_t(x - first));
    }
#endif
#if defined(__SSE2__)
    if (vectors >= VectorWidth::Sse2) {
        for (; x + VectorColumns <= last; x += VectorColumns)
            sumFourColumns(start + x, stride, rows, dy, columnSums + 4 * size_t(x - first));
    }
#endif
    for (; x < last; ++x)
        sumColumn(start + x, stride, rows, dy, columnSums + 4 * size_t(x - first));

#if defined(STACKLET_BOX_AVX2)
    if (vectors >= VectorWidth::Avx2) {
        if (paddedTaps == 2)
            sumRowPairs<2>(columns, width, paddedTaps, pairWeights, columnSums, out);
        else
            sumRowPairs<0>(columns, width, paddedTaps, pairWeights, columnSums, out);
        return;
    }
#endif
    sumRow(columns, width, columnSums, out);
}

uint32_t mostTaps(const AxisFilter& axis, size_t size)
{
    uint32_t most = 0;
    for (size_t d = 0; d < size; ++d)
        most = std::max(most, axis.firsts()[d + 1] - axis.firsts()[d]);
    return most;
}

} // namespace

VectorWidth vectorWidth()
{
    return std::min(processorWidth(), widestAllowed().load(std::memory_order_relaxed));
}

void limitVectorWidth(VectorWidth widest)
{
    widestAllowed().store(widest, std::memory_order_relaxed);
}

BoxFilter::BoxFilter(const AxisFilter& columns, const AxisFilter& rows, size_t width)
    : m_columns(columns), m_rows(rows), m_width(width), m_paddedTaps(mostTaps(columns, width)),
      m_pairWeights((width + 1) / 2 * m_paddedTaps * 8),
      m_columnSums(4 * (size_t(columns.lastSource() - columns.firstSource() + 1) + m_paddedTaps))
{
    for (size_t dx = 0; dx < width; ++dx) {
        const uint32_t begin = columns.firsts()[dx];
        for (uint32_t t = 0; begin + t < columns.firsts()[dx + 1]; ++t) {
            uint32_t* lanes = m_pairWeights.data() + (dx / 2 * m_paddedTaps + t) * 8 + dx % 2 * 4;
            std::fill(lanes, lanes + 4, columns.weights()[begin + t]);
        }
    }
#if defined(STACKLET_BOX_AVX2)
    if (hasAvx512())
        m_twoTaps512 = TwoTapRows(columns, width, TwoTapRows::Lanes::Avx512);
    if (processorWidth() >= VectorWidth::Avx2)
        m_twoTaps256 = TwoTapRows(columns, width, TwoTapRows::Lanes::Avx2);
    for (size_t dx = 0; dx < width; ++dx) {
        const uint32_t taps = columns.firsts()[dx + 1] - columns.firsts()[dx];
        if (!columns.equalWeights(dx) || taps % WideColumns != 0) {
            m_equalColumnTaps = 0;
            return;
        }
        m_equalColumnTaps = std::max(m_equalColumnTaps, taps);
    }
    m_adjacentEights = m_equalColumnTaps == WideColumns;
    for (size_t dx = 0; m_adjacentEights && dx < width; ++dx)
        m_adjacentEights = columns.sources()[columns.firsts()[dx]] == columns.firstSource() + int32_t(WideColumns * dx);
#endif
}

bool BoxFilter::blendRowDirectly(const Image32& image, size_t dy, Pixel* out) const
{
#if defined(STACKLET_BOX_AVX512)
    const VectorWidth vectors = vectorWidth();
    if (vectors == VectorWidth::Avx2 && blendEqualEights(image, dy, out))
        return true;
    if (m_rows.firsts()[dy + 1] - m_rows.firsts()[dy] > 2)
        return false;
    const TwoTapRows* rows = vectors == VectorWidth::Avx512 ? &m_twoTaps512
                             : vectors == VectorWidth::Avx2 ? &m_twoTaps256
                                                            : nullptr;
    if (rows == nullptr || !rows->usable())
        return false;
    rows->blendRow(image, m_rows, dy, out);
    return true;
#else
    (void)image;
    (void)dy;
    (void)out;
    return false;
#endif
}

#if defined(STACKLET_BOX_AVX2)
__attribute__((target("avx2"))) bool BoxFilter::blendEqualEights(const Image32& image, size_t dy, Pixel* out) const
{
    const uint32_t rowBegin = m_rows.firsts()[dy];
    const uint32_t rowTaps = m_rows.firsts()[dy + 1] - rowBegin;
    if (!m_adjacentEights || !m_rows.equalWeights(dy) || rowTaps * WideColumns > MaxEqualBoxTaps)
        return false;
    // A box's sum is below 2^16 / (8 · 255 · rowTaps) · …: with the product
    // 2^k its rounding term 2^(23 − k) keeps the sum plus it within a word
    // (at most 32 rows of 8 columns of 255, plus 4 · 32).
    const uint32_t product = m_columns.weights()[0] * m_rows.weights()[rowBegin];
    if ((product & (product - 1)) != 0 || product > (1u << 23) || product < (1u << 16))
        return false;
    const int shift = int(FilterProductBits) - std::countr_zero(product);
    const __m256i rounding = _mm256_set1_epi16(int16_t(1 << (shift - 1)));
    const __m128i shiftCount = _mm_cvtsi32_si128(shift);
    const size_t stride = size_t(image.width);
    const Pixel* top = image.pixels.data() + size_t(m_rows.sources()[rowBegin]) * stride + m_columns.firstSource();
    // Every row starts alike: a 256 × 256 source's stride is a multiple of 32 bytes.
    const bool split = reinterpret_cast<uintptr_t>(top) % 32 == 16 && stride % 8 == 0;
    for (size_t dx = 0; dx < m_width; dx += WideColumns) {
        const size_t count = std::min<size_t>(WideColumns, m_width - dx);
        const Pixel* left = top + WideColumns * dx;
        Pixel partial[WideColumns]{};
        Pixel* const target = count == WideColumns ? out + dx : partial;
        std::copy_n(out + dx, target == partial ? count : 0, partial);
        const bool all = count == WideColumns;
        if (all && split && rowTaps == WideColumns)
            blendEightBoxes<WideColumns, true>(left, stride, rowTaps, count, rounding, shiftCount, target);
        else if (all && split)
            blendEightBoxes<0, true>(left, stride, rowTaps, count, rounding, shiftCount, target);
        else if (all && rowTaps == WideColumns)
            blendEightBoxes<WideColumns, false>(left, stride, rowTaps, count, rounding, shiftCount, target);
        else
            blendEightBoxes<0, false>(left, stride, rowTaps, count, rounding, shiftCount, target);
        std::copy_n(partial, target == partial ? count : 0, out + dx);
    }
    // The compiler leaves the upper halves dirty after the calls above, and
    // SSE code run later (the caller's, pixman's) would pay for every one of
    // its instructions (three times pixman's time, measured).
    _mm256_zeroupper();
    return true;
}
#endif

void BoxFilter::filterRow(const Image32& image, size_t dy, uint32_t* sums)
{
    filterRowSums(image, m_columns, m_rows, m_width, dy, m_equalColumnTaps, m_adjacentEights, m_paddedTaps,
                  m_pairWeights.data(), m_columnSums.data(), sums);
}

} // namespace stacklet::picture
