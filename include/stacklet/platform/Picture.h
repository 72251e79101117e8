#pragma once
// Pictures: shared references to decoded images.
//
// Copying a Picture shares the same picture object, as the runtime's picture
// references do. A default-constructed Picture is the empty reference
// (Nothing); LoadPicture() without a file gives an empty picture object, which
// is a reference to a picture with no image. A picture keeps the bytes it was
// decoded from, so storing it again is lossless. Pictures of up to
// KeptImagePixels also keep their decoded image; larger ones keep their
// bytes and size only and are decoded again when drawn, so a picture that
// compresses well costs its bytes, not its pixels.

#include "stacklet/Export.h"
#include "stacklet/platform/Result.h"
#include "stacklet/platform/Color.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace stacklet {

// The file format a picture was decoded from; None for an empty picture object.
enum class PictureFormat { None, Bmp, Ico, Png, Jpeg, Gif };

// "png", "bmp", "ico", "gif", "jpeg", "" for None
[[nodiscard]] STACKLET_EXPORT std::string_view formatName(PictureFormat format);
[[nodiscard]] STACKLET_EXPORT PictureFormat formatFromName(std::string_view name); // None when unknown

// A decoded image: premultiplied 0xAARRGGBB, rows top to bottom, no padding.
struct STACKLET_EXPORT Image32 {
    // The size in pixels.
    int32_t width{0};
    int32_t height{0};
    // width × height pixels, row after row.
    std::vector<Pixel> pixels;
    // True when some pixel is not fully opaque, so drawing must blend.
    bool hasAlpha{false};
};

// A decoded picture: its format, the bytes it was read from, its size, and its
// image or a rendition of it.
class STACKLET_EXPORT PictureObject {
public:
    // An empty picture object: no format, no bytes, no image.
    PictureObject() = default;
    // A picture that keeps its decoded image.
    PictureObject(PictureFormat format, std::vector<uint8_t> bytes, Image32 image);
    // A picture of width × height pixels that keeps only its bytes: drawing
    // decodes them again (see drawnImage), unless it asks for the size of
    // `rendition`, the picture already scaled.
    PictureObject(PictureFormat format, std::vector<uint8_t> bytes, int32_t width, int32_t height,
                  std::shared_ptr<const Image32> rendition = nullptr);

    // The format it was decoded from, and the bytes, stored again as they are.
    [[nodiscard]] PictureFormat format() const { return m_format; }
    [[nodiscard]] const std::vector<uint8_t>& bytes() const { return m_bytes; }
    // The size of the image that is drawn (for an icon, the one nearest 32 × 32).
    [[nodiscard]] int32_t width() const { return m_width; }
    [[nodiscard]] int32_t height() const { return m_height; }
    // True when the image has pixels.
    [[nodiscard]] bool hasImage() const { return m_width > 0 && m_height > 0; }
    // True when the decoded image is held, false when only the bytes are.
    [[nodiscard]] bool keepsImage() const { return m_image != nullptr; }

    // The whole decoded image: the one held, or the bytes decoded again.
    [[nodiscard]] Result<Image32> decodedImage() const;
    // What drawing into a width × height target reads: the image held, or
    // the picture already scaled to that size, made from a transient decode
    // and kept until another size is asked for. Targets larger than
    // MaxRenditionPixels get no rendition (null: draw decodedImage()). Null
    // as well when the picture has no image or its bytes no longer decode.
    static constexpr int64_t MaxRenditionPixels = 256 * 256;
    [[nodiscard]] std::shared_ptr<const Image32> drawnImage(int32_t width, int32_t height) const;

    // The memory this object holds for its picture: the bytes, the decoded
    // image or the rendition kept.
    [[nodiscard]] uint64_t heldBytes() const;
    // An icon's own image for drawing into width × height device pixels, where
    // the file holds a larger one than the image drawn (decoded on first use
    // and kept); null otherwise, and for pictures of other formats.
    [[nodiscard]] const Image32* iconImageFor(int32_t width, int32_t height) const;

private:
    struct SizedImages; // an icon's images by wanted side, behind a lock
    [[nodiscard]] static std::shared_ptr<SizedImages> sizedImagesFor(PictureFormat format);

    PictureFormat m_format{PictureFormat::None};
    std::vector<uint8_t> m_bytes;
    int32_t m_width{0};
    int32_t m_height{0};
    std::shared_ptr<const Image32> m_image;
    mutable std::mutex m_renditionLock;
    mutable std::shared_ptr<const Image32> m_rendition;
    std::shared_ptr<SizedImages> m_sized; // icons only
};

// A shared reference to a PictureObject, or the empty reference (no picture).
class STACKLET_EXPORT Picture {
public:
    Picture() = default; // the empty reference
    // A reference to `object`; null gives the empty reference.
    explicit Picture(std::shared_ptr<const PictureObject> object) : m_object(std::move(object)) {}

    // True for the empty reference.
    [[nodiscard]] bool isNothing() const { return !m_object; }
    // True when it refers to a picture with an image.
    [[nodiscard]] bool hasImage() const { return m_object && m_object->hasImage(); }
    // The picture object, or null for the empty reference.
    [[nodiscard]] const PictureObject* object() const { return m_object.get(); }
    // The image's size in pixels; 0 without an image.
    [[nodiscard]] int32_t width() const { return m_object ? m_object->width() : 0; }
    [[nodiscard]] int32_t height() const { return m_object ? m_object->height() : 0; }

    // Reference identity: two Pictures are equal when they refer to the same
    // object, or are both the empty reference.
    friend bool operator==(const Picture& a, const Picture& b) { return a.m_object == b.m_object; }

private:
    std::shared_ptr<const PictureObject> m_object;
};

// The side of the cell an item's icon is drawn into. Pictures of up to a
// cell's pixels keep their decoded image; a larger one is given its cell
// rendition from the decode that loads it, so its first paint need not decode
// it again.
inline constexpr int32_t IconCellSide = 32;
inline constexpr int64_t KeptImagePixels = IconCellSide * IconCellSide;

// An empty picture object (no image).
[[nodiscard]] STACKLET_EXPORT Picture LoadPicture();
// Reads and decodes a picture file; the error names the file and the problem.
[[nodiscard]] STACKLET_EXPORT Result<Picture> LoadPicture(const std::string& path);
// Decodes a picture held in memory; `origin` names it in error messages.
[[nodiscard]] STACKLET_EXPORT Result<Picture> loadPictureFromBytes(std::span<const uint8_t> bytes,
                                                                    std::string_view origin);

} // namespace stacklet
