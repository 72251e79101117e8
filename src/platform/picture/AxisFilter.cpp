#include "platform/picture/BoxFilter.h"

#include <algorithm>

namespace stacklet::picture {

namespace {

// Up to 128 channels of 255 sum within a signed 16-bit lane (pmaddwd's).
constexpr uint32_t MaxEqualTaps = 128;

} // namespace

AxisFilter::AxisFilter(int32_t sourceSize, int32_t targetSize, int32_t from, int32_t to)
{
    m_first.reserve(size_t(to - from) + 1);
    const int64_t src = sourceSize;
    const int64_t dst = targetSize;
    for (int64_t d = from; d < to; ++d) {
        m_first.push_back(uint32_t(m_source.size()));
        if (dst >= src) {
            // The source pixel under the destination pixel's centre.
            m_source.push_back(int32_t((2 * d + 1) * src / (2 * dst)));
            m_weight.push_back(FilterWeightOne);
            m_equal.push_back(1);
            continue;
        }
        // In units of 1/dst source pixels, d covers [d·src, (d+1)·src)
        // and source pixel i covers [i·dst, (i+1)·dst). Weights come from
        // the running cover so that their rounding never loses a unit.
        const int64_t begin = d * src;
        const int64_t end = begin + src;
        int64_t covered = 0;
        uint32_t given = 0;
        const size_t firstTap = m_weight.size();
        for (int64_t i = begin / dst; i * dst < end; ++i) {
            covered += std::min(end, (i + 1) * dst) - std::max(begin, i * dst);
            const uint32_t upTo = uint32_t(covered * FilterWeightOne / src);
            m_source.push_back(int32_t(i));
            m_weight.push_back(upTo - given);
            given = upTo;
        }
        const auto taps = m_weight.begin() + std::ptrdiff_t(firstTap);
        m_equal.push_back(m_weight.size() - firstTap <= MaxEqualTaps &&
                          std::all_of(taps, m_weight.end(), [&](uint32_t w) { return w == *taps; }));
    }
    m_first.push_back(uint32_t(m_source.size()));
}

} // namespace stacklet::picture
