#pragma once
// The separable filter behind drawImageScaled: per destination coordinate of
// each axis, the source pixels it reads and their weights (nearest when
// enlarging, the covered area when reducing), applied column sums first, then
// row sums, in exact integer arithmetic.

#include "platform/picture/TwoTapRows.h"
#include "stacklet/platform/Picture.h"

#include <cstdint>
#include <vector>

namespace stacklet::picture {

// Each axis's weights sum to 2^12, so a channel (8 bits) times a horizontal
// and a vertical weight stays within 32 bits: 255 × 2^24 < 2^32.
inline constexpr uint32_t FilterWeightBits = 12;
inline constexpr uint32_t FilterWeightOne = 1u << FilterWeightBits;
// A filtered channel is its sum shifted right by this, rounded.
inline constexpr uint32_t FilterProductBits = 2 * FilterWeightBits;

// The widest instructions the filters and the blend use: the processor's
// best unless STACKLET_VECTOR_WIDTH (avx512, avx2, sse2, plain) caps it for
// the process, or a test limits it to check that the narrower paths give the
// same pixels.
enum class VectorWidth : uint8_t { Plain, Sse2, Avx2, Avx512 };
[[nodiscard]] VectorWidth vectorWidth();
void limitVectorWidth(VectorWidth widest);

class AxisFilter {
public:
    // Destination coordinates `from` to `to` (exclusive), counted from the
    // target's start, of a `sourceSize` → `targetSize` scale.
    AxisFilter(int32_t sourceSize, int32_t targetSize, int32_t from, int32_t to);

    // Taps of destination coordinate d: firsts()[d] to firsts()[d + 1].
    [[nodiscard]] const uint32_t* firsts() const { return m_first.data(); }
    [[nodiscard]] const int32_t* sources() const { return m_source.data(); }
    [[nodiscard]] const uint32_t* weights() const { return m_weight.data(); }
    // True when every tap of d has the same weight and few enough taps that
    // their unweighted channel sum fits a signed 16-bit lane: d's sum is one product.
    [[nodiscard]] bool equalWeights(size_t d) const { return m_equal[d] != 0; }
    [[nodiscard]] int32_t firstSource() const { return m_source.front(); }
    [[nodiscard]] int32_t lastSource() const { return m_source.back(); }

private:
    std::vector<uint32_t> m_first;
    std::vector<int32_t> m_source;
    std::vector<uint32_t> m_weight;
    std::vector<uint8_t> m_equal;
};

class BoxFilter {
public:
    // `columns` and `rows` each cover at least one destination coordinate.
    BoxFilter(const AxisFilter& columns, const AxisFilter& rows, size_t width);

    // The channel sums (B, G, R, A of each destination column, scaled by
    // 2^FilterProductBits) of destination row `dy` of `image`, counted like
    // `rows`; `sums` has room for an even number of columns, one past an odd width.
    void filterRow(const Image32& image, size_t dy, uint32_t* sums);
    // Source-over of destination row `dy` onto `out` in one pass where the
    // processor and the scale allow it; false, leaving `out` alone, where not.
    bool blendRowDirectly(const Image32& image, size_t dy, Pixel* out) const;

private:
    // blendRowDirectly with AVX2 for adjacent boxes of 8 equal columns and
    // rows of equal weights whose product is a power of two; false where not.
    bool blendEqualEights(const Image32& image, size_t dy, Pixel* out) const;

    const AxisFilter& m_columns;
    const AxisFilter& m_rows;
    size_t m_width;
    // The most taps of a destination column; for each pair of destination
    // columns and each of these taps, the tap's weight four times for the
    // first column, four times for the second (0 past a column's own taps or
    // the last column), as the AVX2 row pass multiplies them.
    uint32_t m_paddedTaps;
    std::vector<uint32_t> m_pairWeights;
    // One destination row's vertically filtered source columns, 4 channels
    // each, then zeros for the padded taps of the last columns.
    std::vector<uint32_t> m_columnSums;
    // The most taps of a destination column when every column's taps weigh
    // alike and come in whole groups of eight, else 0.
    uint32_t m_equalColumnTaps{0};
    // Every destination column reads the eight source columns after the
    // previous one's, with equal weights.
    bool m_adjacentEights{false};
    // Built only where the processor can run them.
    TwoTapRows m_twoTaps512;
    TwoTapRows m_twoTaps256;
};

#if defined(__x86_64__) || defined(__i386__)
#define STACKLET_BOX_AVX512 1
// Whether the processor has AVX-512 F, BW and VNNI.
[[nodiscard]] bool hasAvx512();
// The mask of the first `count` of sixteen 32-bit lanes, for loads and
// stores that stop at the end of a row.
[[nodiscard]] inline uint16_t firstLanes(int64_t count)
{
    return count >= 16 ? uint16_t(0xFFFF) : count <= 0 ? uint16_t(0) : uint16_t((1u << count) - 1);
}
// BoxFilter::filterRow with AVX-512 for filters whose columns are adjacent
// groups of eight equal taps and whose row `dy` has equal weights, at most 32
// of them (the AVX2 boxes' limit).
void sumEqualBoxesOfEight(const Image32& image, const AxisFilter& columns, const AxisFilter& rows, size_t width,
                          size_t dy, uint32_t* out);
#endif

} // namespace stacklet::picture
