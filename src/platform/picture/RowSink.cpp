/*
 * Passes a picture through a sink: begin sizes the destination, rows are written straight into the
 * sink's buffer, and take moves the result out.
 */
#include "platform/picture/RowSink.h"

#include "platform/picture/PictureLimits.h"

#include <cstring>

namespace stacklet::picture {

Status ImageSink::begin(int32_t width, int32_t height)
{
    Result<Image32> made = makeImage(width, height);
    if (!made)
        return Error{made.error()};
    m_image = std::move(made).value();
    return {};
}

Image32 ImageSink::take()
{
    // Alpha waits until here because rowDone does nothing, so only now are the rows complete.
    markAlpha(m_image);
    return std::move(m_image);
}

Status feedRows(const Image32& image, RowSink& sink)
{
    if (Status begun = sink.begin(image.width, image.height); !begun)
        return begun;
    const size_t width = size_t(image.width);
    for (int32_t y = 0; y < image.height; ++y) {
        // Rows are packed without padding: at width 5, row 2 starts at pixel 10.
        std::memcpy(sink.rowBuffer(y), image.pixels.data() + size_t(y) * width, width * sizeof(Pixel));
        sink.rowDone(y);
    }
    return {};
}

Result<Image32> decodeWhole(RowDecoder decoder, std::span<const uint8_t> bytes)
{
    ImageSink image;
    if (Status decoded = decoder(bytes, image); !decoded)
        return Error{decoded.error()};
    return image.take();
}

} // namespace stacklet::picture
