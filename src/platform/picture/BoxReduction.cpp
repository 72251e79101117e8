/*
 * Turns decoded source rows into a scaled image by adding each row, weighted, to the destination
 * rows that use it. decodeScaled passes a BoxReduction to decodeRows as its sink, then collects
 * the picture with take(). begin() must come before the first rowDone(), and rows must arrive from
 * the top down, because a destination row's next tap advances only when its source row is the one
 * just delivered.
 */
#include "platform/picture/BoxReduction.h"

#include "platform/picture/Decoders.h"
#include "platform/picture/PictureLimits.h"

#include <cstring>
#include <string>

namespace stacklet::picture {

BoxReduction::BoxReduction(int32_t width, int32_t height)
{
    m_target.width = width;
    m_target.height = height;
}

Status BoxReduction::begin(int32_t width, int32_t height)
{
    if (Status size = checkPictureSize(width, height); !size)
        return size;
    m_sourceWidth = width;
    m_sourceHeight = height;
    m_columns.emplace(width, m_target.width, 0, m_target.width);
    m_rows.emplace(height, m_target.height, 0, m_target.height);
    m_row.assign(size_t(width), 0);
    m_target.pixels.assign(size_t(m_target.width) * size_t(m_target.height), 0);
    m_nextTap.assign(m_rows->firsts(), m_rows->firsts() + m_target.height);
    // Empty sums mark a destination row not yet started; addRow allocates them at its first tap.
    m_sums.assign(size_t(m_target.height), {});
    m_finished = 0;
    return {};
}

// Each channel of the row times the row's weight, into the column sums: the
// sums are exact integers, so the order they are added in changes nothing.
void BoxReduction::addRow(std::vector<uint32_t>& sums, uint32_t weight) const
{
    if (sums.empty())
        sums.assign(4 * size_t(m_sourceWidth), 0);
    const auto* channels = reinterpret_cast<const uint8_t*>(m_row.data());
    uint32_t* out = sums.data();
    for (size_t i = 0; i < sums.size(); ++i)
        out[i] += weight * channels[i];
}

void BoxReduction::rowDone(int32_t y)
{
    const AxisFilter& rows = *m_rows;
    // A destination row's taps are source rows in order, and the first of
    // each row is never before the first of the row above.
    for (int32_t dy = m_finished; dy < m_target.height; ++dy) {
        const uint32_t end = rows.firsts()[dy + 1];
        uint32_t& tap = m_nextTap[size_t(dy)];
        // Later destination rows start no earlier than this one, so none of them can use row y
        // either.
        if (rows.sources()[rows.firsts()[dy]] > y)
            break;
        if (tap < end && rows.sources()[tap] == y) {
            addRow(m_sums[size_t(dy)], rows.weights()[tap]);
            ++tap;
        }
    }
    // One source row can finish several destination rows: enlarging 2 rows to 4, source row 0
    // completes destination rows 0 and 1.
    while (m_finished < m_target.height && m_nextTap[size_t(m_finished)] == rows.firsts()[m_finished + 1])
        finishRow(m_finished++);
}

void BoxReduction::finishRow(int32_t dy)
{
    const AxisFilter& columns = *m_columns;
    std::vector<uint32_t>& sums = m_sums[size_t(dy)];
    Pixel* out = m_target.pixels.data() + size_t(dy) * size_t(m_target.width);
    // Half a unit, so the shift rounds to nearest. A full channel gives 255 × 2^24 + 2^23, which
    // still fits 32 bits and shifts down to 255, so no channel spills into the next.
    constexpr uint32_t Half = 1u << (FilterProductBits - 1);
    for (int32_t dx = 0; dx < m_target.width; ++dx) {
        uint32_t channel[4] = {0, 0, 0, 0};
        for (uint32_t t = columns.firsts()[dx]; t < columns.firsts()[dx + 1]; ++t)
            for (size_t c = 0; c < 4; ++c)
                channel[c] += columns.weights()[t] * sums[4 * size_t(columns.sources()[t]) + c];
        Pixel p = 0;
        for (size_t c = 0; c < 4; ++c)
            p |= ((channel[c] + Half) >> FilterProductBits) << (8 * c);
        out[dx] = p;
    }
    // Swapping with an empty vector releases the memory, where clear() would keep the capacity.
    std::vector<uint32_t>().swap(sums);
}

Result<Image32> BoxReduction::take()
{
    // Without a begin() there are no row filters, which counts as incomplete too.
    if (!m_rows || m_finished != m_target.height)
        return Error{"the picture ended before its last row"};
    markAlpha(m_target);
    return std::move(m_target);
}

Result<ScaledDecode> decodeScaled(PictureFormat format, std::span<const uint8_t> bytes, int32_t width, int32_t height)
{
    BoxReduction reduction(width, height);
    if (Status decoded = decodeRows(format, bytes, reduction); !decoded)
        return Error{decoded.error()};
    Result<Image32> image = reduction.take();
    if (!image)
        return Error{image.error()};
    return ScaledDecode{std::move(image).value(), reduction.sourceWidth(), reduction.sourceHeight()};
}

} // namespace stacklet::picture
