// What a picture object holds: its bytes always, its decoded image when it is
// small, and otherwise one rendition, the picture scaled to the last target
// size drawn (a cell's until another size is drawn). Item icons are drawn
// into 32 × 32 cells again and again, so one rendition serves every repaint
// while a picture of millions of pixels costs its compressed bytes and 4 KiB.

#include "stacklet/platform/Picture.h"

#include "platform/picture/BoxReduction.h"
#include "platform/picture/Decoders.h"

#include <exception>

namespace stacklet {

PictureObject::PictureObject(PictureFormat format, std::vector<uint8_t> bytes, Image32 image)
    : m_format(format), m_bytes(std::move(bytes)), m_width(image.width), m_height(image.height),
      m_sized(sizedImagesFor(format))
{
    if (hasImage())
        m_image = std::make_shared<const Image32>(std::move(image));
}

PictureObject::PictureObject(PictureFormat format, std::vector<uint8_t> bytes, int32_t width, int32_t height,
                             std::shared_ptr<const Image32> rendition)
    : m_format(format), m_bytes(std::move(bytes)), m_width(width), m_height(height), m_rendition(std::move(rendition)),
      m_sized(sizedImagesFor(format))
{
}

Result<Image32> PictureObject::decodedImage() const
{
    if (m_image)
        return *m_image;
    if (!hasImage())
        return Error{"the picture has no image"};
    try {
        Result<Image32> image = picture::decode(m_format, m_bytes);
        // The bytes decoded once into this size; anything else is not this picture.
        if (image && (image.value().width != m_width || image.value().height != m_height))
            return Error{"the picture's bytes decode to another size"};
        return image;
    } catch (const std::exception& failure) {
        return Error{failure.what()};
    }
}

std::shared_ptr<const Image32> PictureObject::drawnImage(int32_t width, int32_t height) const
{
    if (m_image)
        return m_image;
    if (!hasImage() || width <= 0 || height <= 0 || int64_t(width) * height > MaxRenditionPixels)
        return nullptr;
    const std::lock_guard<std::mutex> hold(m_renditionLock);
    if (m_rendition && m_rendition->width == width && m_rendition->height == height)
        return m_rendition;
    // The old rendition goes first, so that at most the new one and the
    // transient decode are held while it is made.
    m_rendition.reset();
    try {
        // Folded from the rows as they are decoded: the whole image is never held.
        Result<picture::ScaledDecode> scaled = picture::decodeScaled(m_format, m_bytes, width, height);
        // The bytes decoded once into this size; anything else is not this picture.
        if (!scaled || scaled.value().sourceWidth != m_width || scaled.value().sourceHeight != m_height)
            return nullptr;
        m_rendition = std::make_shared<const Image32>(std::move(scaled.value().image));
    } catch (const std::exception&) {
        return nullptr;
    }
    return m_rendition;
}

uint64_t PictureObject::heldBytes() const
{
    auto pixelBytes = [](const std::shared_ptr<const Image32>& image) {
        return image ? uint64_t(image->pixels.size()) * sizeof(Pixel) : 0;
    };
    const std::lock_guard<std::mutex> hold(m_renditionLock);
    return m_bytes.size() + pixelBytes(m_image) + pixelBytes(m_rendition);
}

} // namespace stacklet
