#pragma once
// The decoders behind loadPictureFromBytes, one per format. Each takes the
// whole file, checks every size before it allocates, and returns a
// premultiplied image or a message naming the problem (the caller adds the
// picture's origin in front of it).

#include "platform/picture/RowSink.h"
#include "stacklet/platform/Picture.h"

#include <cstdint>
#include <span>

namespace stacklet::picture {

[[nodiscard]] Result<Image32> decodeBmp(std::span<const uint8_t> bytes);
// The icon's image for drawing at wantedSide × wantedSide device pixels (see
// the selection in IcoDecoder.cpp); 32 is the size a picture object shows.
[[nodiscard]] Result<Image32> decodeIco(std::span<const uint8_t> bytes, uint32_t wantedSide = 32);
[[nodiscard]] Result<Image32> decodePng(std::span<const uint8_t> bytes);
[[nodiscard]] Result<Image32> decodeJpeg(std::span<const uint8_t> bytes);
[[nodiscard]] Result<Image32> decodeGif(std::span<const uint8_t> bytes);

// The decoder of `format`; an error for None.
[[nodiscard]] Result<Image32> decode(PictureFormat format, std::span<const uint8_t> bytes);

// The same rows handed to `sink` as they are decoded: PNG (but for an
// interlaced one) and JPEG never hold the whole image; the other formats
// decode it whole first.
[[nodiscard]] Status decodePngRows(std::span<const uint8_t> bytes, RowSink& sink);
[[nodiscard]] Status decodeJpegRows(std::span<const uint8_t> bytes, RowSink& sink);
[[nodiscard]] Status decodeRows(PictureFormat format, std::span<const uint8_t> bytes, RowSink& sink);

// The format the first bytes announce; None when they match no format.
[[nodiscard]] PictureFormat sniffFormat(std::span<const uint8_t> bytes);

} // namespace stacklet::picture
