#include "platform/picture/BoxFilter.h"

#if defined(STACKLET_BOX_AVX512)
#include <immintrin.h>

#include <algorithm>

namespace stacklet::picture {

namespace {

// Four destination columns of eight source pixels each take two 512-bit
// loads a row.
constexpr size_t BoxColumns = 8;
constexpr size_t StepColumns = 4;

// The channel sums (B, G, R, A, 32 bits each) of two adjacent destination
// columns' boxes, `rowTaps` rows of sixteen source pixels from `left`
// (`pixels` of them, the rest read as 0): each 128-bit quarter's bytes put in
// channel order, then vpdpbusd adds each four of a channel. Quarters 0 and 1
// are the first column's, 2 and 3 the second's. `FixedRows`, when not 0, is
// `rowTaps`, so that the loop unrolls.
template <uint32_t FixedRows>
__attribute__((target("avx512f,avx512bw,avx512vnni"), always_inline)) inline __m512i
boxPairSums(const Pixel* left, size_t stride, uint32_t rowTaps, __mmask16 pixels)
{
    if constexpr (FixedRows != 0)
        rowTaps = FixedRows;
    const __m512i ones = _mm512_set1_epi8(1);
    // Bytes 4p + c of a quarter's four pixels to 32-bit lane c.
    const __m512i byChannel = _mm512_set4_epi32(0x0F0B0703, 0x0E0A0602, 0x0D090501, 0x0C080400);
    // Two sums, so that the additions' latencies overlap.
    __m512i even = _mm512_setzero_si512();
    __m512i odd = _mm512_setzero_si512();
#pragma GCC unroll 16
    for (uint32_t t = 0; t < rowTaps; t += 2) {
        const __m512i first = _mm512_maskz_loadu_epi32(pixels, left + t * stride);
        even = _mm512_dpbusd_epi32(even, _mm512_shuffle_epi8(first, byChannel), ones);
        if (t + 1 < rowTaps) {
            const __m512i second = _mm512_maskz_loadu_epi32(pixels, left + (t + 1) * stride);
            odd = _mm512_dpbusd_epi32(odd, _mm512_shuffle_epi8(second, byChannel), ones);
        }
    }
    return _mm512_add_epi32(even, odd);
}

template <uint32_t FixedRows>
__attribute__((target("avx512f,avx512bw,avx512vnni"))) void sumBoxes(const Pixel* top, size_t stride, uint32_t rowTaps,
                                                           uint32_t product, size_t width, uint32_t* out)
{
    const __m512i products = _mm512_set1_epi32(int32_t(product));
    const __m512i zero = _mm512_setzero_si512();
    // 64-bit lanes of quarters 0 and 2 of `first`, then of `second`; then 1 and 3.
    const __m512i evenQuarters = _mm512_set_epi64(13, 12, 9, 8, 5, 4, 1, 0);
    const __m512i oddQuarters = _mm512_set_epi64(15, 14, 11, 10, 7, 6, 3, 2);
    for (size_t dx = 0; dx < width; dx += StepColumns) {
        const size_t count = std::min(StepColumns, width - dx);
        const Pixel* left = top + BoxColumns * dx;
        const __m512i first = boxPairSums<FixedRows>(left, stride, rowTaps, firstLanes(BoxColumns * count));
        const __m512i second = count > 2 ? boxPairSums<FixedRows>(left + 2 * BoxColumns, stride, rowTaps,
                                                                   firstLanes(BoxColumns * (count - 2)))
                                         : zero;
        // Quarter k of the sum is destination column dx + k's two halves.
        const __m512i boxes = _mm512_add_epi32(_mm512_permutex2var_epi64(first, evenQuarters, second),
                                               _mm512_permutex2var_epi64(first, oddQuarters, second));
        _mm512_mask_storeu_epi32(out + 4 * dx, firstLanes(4 * count), _mm512_mullo_epi32(boxes, products));
    }
}

} // namespace

bool hasAvx512()
{
    static const bool has = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                            __builtin_cpu_supports("avx512vnni");
    return has;
}

void sumEqualBoxesOfEight(const Image32& image, const AxisFilter& columns, const AxisFilter& rows, size_t width,
                          size_t dy, uint32_t* out)
{
    const uint32_t rowBegin = rows.firsts()[dy];
    const uint32_t rowTaps = rows.firsts()[dy + 1] - rowBegin;
    const size_t stride = size_t(image.width);
    const Pixel* top = image.pixels.data() + size_t(rows.sources()[rowBegin]) * stride + columns.firstSource();
    // Eight equal taps that add up to FilterWeightOne weigh an eighth each,
    // so every column's product is the same.
    const uint32_t product = columns.weights()[0] * rows.weights()[rowBegin];
    if (rowTaps == BoxColumns)
        sumBoxes<BoxColumns>(top, stride, rowTaps, product, width, out);
    else
        sumBoxes<0>(top, stride, rowTaps, product, width, out);
}

} // namespace stacklet::picture

#endif
