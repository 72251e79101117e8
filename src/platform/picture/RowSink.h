#pragma once
// Where a decoder puts a picture as it decodes it: its size first, then each
// row top to bottom, premultiplied. A sink that keeps every row makes the
// whole image; one that folds the rows into a smaller picture as they come
// never holds the whole image at all.

#include "stacklet/platform/Picture.h"

#include <cstdint>
#include <span>
#include <vector>

namespace stacklet::picture {

class RowSink {
public:
    virtual ~RowSink() = default;
    // The picture's size, before any row; an error stops the decode with its message.
    [[nodiscard]] virtual Status begin(int32_t width, int32_t height) = 0;
    // Where row `y` is decoded into: `width` pixels, whole once rowDone(y) is called.
    [[nodiscard]] virtual Pixel* rowBuffer(int32_t y) = 0;
    virtual void rowDone(int32_t y) = 0;
};

// Keeps every row: the decoded image.
class ImageSink final : public RowSink {
public:
    [[nodiscard]] Status begin(int32_t width, int32_t height) override;
    [[nodiscard]] Pixel* rowBuffer(int32_t y) override
    {
        return m_image.pixels.data() + size_t(y) * size_t(m_image.width);
    }
    void rowDone(int32_t) override {}
    // The image, hasAlpha set.
    [[nodiscard]] Image32 take();

private:
    Image32 m_image;
};

// Hands every row of a decoded image to `sink`, for the decoders that make
// the whole image before their first row is certain.
[[nodiscard]] Status feedRows(const Image32& image, RowSink& sink);

// The whole image from a decoder that hands its rows to a sink.
using RowDecoder = Status (*)(std::span<const uint8_t> bytes, RowSink& sink);
[[nodiscard]] Result<Image32> decodeWhole(RowDecoder decoder, std::span<const uint8_t> bytes);

} // namespace stacklet::picture
