#pragma once
// Both passes and the source-over blend of a destination row at once, with
// AVX-512, for scales where every destination pixel reads at most two source
// pixels on each axis (reductions by up to 2 : 1, such as 48 → 32, and every
// enlargement): sixteen destination pixels a step, nothing stored between.

#include "stacklet/platform/Picture.h"

#include <cstdint>
#include <vector>

namespace stacklet::picture {

class AxisFilter;

class TwoTapRows {
public:
    TwoTapRows() = default;
    // Usable when every destination column of `columns` reads at most two
    // source columns and each run of sixteen reads within 32.
    TwoTapRows(const AxisFilter& columns, size_t width);

    [[nodiscard]] bool usable() const { return !m_groups.empty(); }
    // Source-over of destination row `dy` (counted like `rows`, which reads
    // at most two source rows there) onto `out`, the destination's first column.
    void blendRow(const Image32& image, const AxisFilter& rows, size_t dy, Pixel* out) const;

private:
    // Sixteen destination columns: the source column of the window's start,
    // then for each column its taps' places in the 32-column window and the
    // taps' weights as pmaddwd pairs. Weights are laid out as the kernel
    // reads its columns: weights[k] lane i for column 4i + k, four times.
    struct Group {
        int32_t base{0};
        uint32_t count{0};
        int32_t firstTap[16]{};
        int32_t secondTap[16]{};
        uint32_t weights[4][16]{};
    };
    std::vector<Group> m_groups;
};

} // namespace stacklet::picture
