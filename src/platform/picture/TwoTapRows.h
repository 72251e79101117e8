#pragma once
// Both passes and the source-over blend of a destination row at once, for
// scales where every destination pixel reads at most two source pixels on
// each axis (reductions by up to 2 : 1, such as 48 → 32, and every
// enlargement): sixteen destination pixels a step with AVX-512, eight with
// AVX2, nothing stored between.

#include "stacklet/platform/Picture.h"

#include <cstdint>
#include <vector>

namespace stacklet::picture {

class AxisFilter;

class TwoTapRows {
public:
    // The instructions a row is blended with; a step's columns.
    enum class Lanes : uint8_t { Avx512 = 16, Avx2 = 8 };

    TwoTapRows() = default;
    // Usable when every destination column of `columns` reads at most two
    // source columns and each step's columns read within twice their number.
    TwoTapRows(const AxisFilter& columns, size_t width, Lanes lanes);

    [[nodiscard]] bool usable() const { return !m_groups.empty(); }
    // Source-over of destination row `dy` (counted like `rows`, which reads
    // at most two source rows there, weighing FilterWeightOne together) onto
    // `out`, the destination's first column.
    void blendRow(const Image32& image, const AxisFilter& rows, size_t dy, Pixel* out) const;

private:
    // A step's destination columns (sixteen or eight): the source column of
    // the window's start, then for each column its taps' places in the
    // window (twice the step's columns) and the taps' weights as pmaddwd
    // pairs. Weights are laid out as the kernel reads its columns: weights[k]
    // lane i for column 4i + k, four times.
    struct Group {
        int32_t base{0};
        uint32_t count{0};
        int32_t firstTap[16]{};
        int32_t secondTap[16]{};
        uint32_t weights[4][16]{};
    };
    void blendRow512(const Pixel* top, const Pixel* bottom, int32_t imageWidth, uint32_t topWeight,
                     Pixel* out) const;
    void blendRow256(const Pixel* top, const Pixel* bottom, int32_t imageWidth, uint32_t topWeight,
                     Pixel* out) const;

    std::vector<Group> m_groups;
    Lanes m_lanes{Lanes::Avx512};
};

} // namespace stacklet::picture
