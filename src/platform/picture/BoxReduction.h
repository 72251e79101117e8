#pragma once
// A picture filtered to a target size while it is decoded: each row, as it
// arrives, is added into the sums of the destination rows it belongs to
// (the same taps and integer weights as drawImageScaled's filter), and a
// destination row is finished once its last source row has come. The
// pixels are those scaledImage makes from the whole image; what is held is
// one source row and the sums of the one or two destination rows under way.

#include "platform/picture/BoxFilter.h"
#include "platform/picture/RowSink.h"

#include <optional>
#include <vector>

namespace stacklet::picture {

class BoxReduction final : public RowSink {
public:
    // The target, at least 1 × 1.
    BoxReduction(int32_t width, int32_t height);

    // Refuses what every decoder refuses (checkPictureSize).
    [[nodiscard]] Status begin(int32_t width, int32_t height) override;
    [[nodiscard]] Pixel* rowBuffer(int32_t) override { return m_row.data(); }
    void rowDone(int32_t y) override;

    // The source's size, once begun.
    [[nodiscard]] int32_t sourceWidth() const { return m_sourceWidth; }
    [[nodiscard]] int32_t sourceHeight() const { return m_sourceHeight; }
    // The filtered picture, hasAlpha set; an error unless every source row came.
    [[nodiscard]] Result<Image32> take();

private:
    void addRow(std::vector<uint32_t>& sums, uint32_t weight) const;
    void finishRow(int32_t dy);

    int32_t m_sourceWidth{0};
    int32_t m_sourceHeight{0};
    Image32 m_target;
    std::optional<AxisFilter> m_columns;
    std::optional<AxisFilter> m_rows;
    std::vector<Pixel> m_row;
    // Per destination row: its next tap, and its column sums (4 channels a
    // source column) while it is under way.
    std::vector<uint32_t> m_nextTap;
    std::vector<std::vector<uint32_t>> m_sums;
    int32_t m_finished{0}; // destination rows finished, from the top
};

// `bytes` of `format` decoded straight to width × height: exactly
// scaledImage(the decoded image, width, height), with the source's size.
struct ScaledDecode {
    Image32 image;
    int32_t sourceWidth;
    int32_t sourceHeight;
};
[[nodiscard]] Result<ScaledDecode> decodeScaled(PictureFormat format, std::span<const uint8_t> bytes, int32_t width,
                                                int32_t height);

} // namespace stacklet::picture
