#pragma once
// Pictures: shared references to decoded images.
//
// Copying a Picture shares the same picture object, as the runtime's picture
// references do. A default-constructed Picture is the empty reference
// (Nothing); LoadPicture() without a file gives an empty picture object, which
// is a reference to a picture with no image. A picture keeps the bytes it was
// decoded from, so storing it again is lossless.

#include "stacklet/platform/Result.h"
#include "stacklet/platform/Color.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace stacklet {

// The file format a picture was decoded from; None for an empty picture object.
enum class PictureFormat { None, Bmp, Ico, Png, Jpeg, Gif };

[[nodiscard]] std::string_view formatName(PictureFormat format); // "png", "bmp", "ico", "gif", "jpeg", "" for None
[[nodiscard]] PictureFormat formatFromName(std::string_view name); // None when unknown

// A decoded image: premultiplied 0xAARRGGBB, rows top to bottom, no padding.
struct Image32 {
    // The size in pixels.
    int32_t width{0};
    int32_t height{0};
    // width × height pixels, row after row.
    std::vector<Pixel> pixels;
    // True when some pixel is not fully opaque, so drawing must blend.
    bool hasAlpha{false};
};

// A decoded picture: its format, the bytes it was read from, and its image.
class PictureObject {
public:
    // An empty picture object: no format, no bytes, no image.
    PictureObject() = default;
    // A picture decoded as `format` from `bytes`.
    PictureObject(PictureFormat format, std::vector<uint8_t> bytes, Image32 image)
        : m_format(format), m_bytes(std::move(bytes)), m_image(std::move(image)) {}

    // The format it was decoded from, and the bytes, stored again as they are.
    [[nodiscard]] PictureFormat format() const { return m_format; }
    [[nodiscard]] const std::vector<uint8_t>& bytes() const { return m_bytes; }
    // The image that is drawn (for an icon, the one nearest 32 × 32).
    [[nodiscard]] const Image32& image() const { return m_image; }
    // True when the image has pixels.
    [[nodiscard]] bool hasImage() const { return m_image.width > 0 && m_image.height > 0; }

private:
    PictureFormat m_format{PictureFormat::None};
    std::vector<uint8_t> m_bytes;
    Image32 m_image;
};

// A shared reference to a PictureObject, or the empty reference (no picture).
class Picture {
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
    [[nodiscard]] int32_t width() const { return hasImage() ? m_object->image().width : 0; }
    [[nodiscard]] int32_t height() const { return hasImage() ? m_object->image().height : 0; }

    // Reference identity: two Pictures are equal when they refer to the same
    // object, or are both the empty reference.
    friend bool operator==(const Picture& a, const Picture& b) { return a.m_object == b.m_object; }

private:
    std::shared_ptr<const PictureObject> m_object;
};

// An empty picture object (no image).
[[nodiscard]] Picture LoadPicture();
// Reads and decodes a picture file; the error names the file and the problem.
[[nodiscard]] Result<Picture> LoadPicture(const std::string& path);
// Decodes a picture held in memory; `origin` names it in error messages.
[[nodiscard]] Result<Picture> loadPictureFromBytes(std::span<const uint8_t> bytes, std::string_view origin);

} // namespace stacklet
