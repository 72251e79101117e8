#pragma once
// Device-independent bitmaps: the pixel format of BMP files and of most icon
// images. DibHeader.cpp reads the header and the colour table, DibRows.cpp the
// uncompressed rows, DibRle.cpp the RLE4 and RLE8 streams, DibDecoder.cpp ties
// them together with the icon's transparency mask.

#include "platform/picture/Bytes.h"
#include "stacklet/platform/Picture.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace stacklet::picture {

// An icon's DIB stores twice the image's height: the colour rows, then a
// one-bit mask of the same size whose set bits mark transparent pixels.
enum class DibRole { Bitmap, IconWithMask };

// `dib` runs from the DIB header to the end of the data. `pixelOffset` is where
// the rows begin within it when the container says so (a BMP file header);
// otherwise they follow the colour table.
[[nodiscard]] Result<Image32> decodeDib(std::span<const uint8_t> dib, std::optional<uint64_t> pixelOffset,
                                        DibRole role);

enum class DibCompression : uint32_t { Rgb = 0, Rle8 = 1, Rle4 = 2, Bitfields = 3, Jpeg = 4, Png = 5, AlphaBitfields = 6 };

struct ChannelMasks {
    uint32_t red{0};
    uint32_t green{0};
    uint32_t blue{0};
    uint32_t alpha{0};
};

struct DibHeader {
    int64_t width{0};
    // Rows of the image: for an icon, half the height the header stores.
    int64_t height{0};
    bool topDown{false};
    uint32_t bitCount{0};
    DibCompression compression{DibCompression::Rgb};
    // Where 16- and 32-bit pixels keep their channels.
    ChannelMasks masks;
    uint64_t paletteOffset{0};
    uint64_t paletteEntries{0};
    uint32_t paletteEntrySize{4};
    // The end of the header, the masks and the colour table.
    uint64_t tableEnd{0};

    [[nodiscard]] bool isRle() const { return compression == DibCompression::Rle8 || compression == DibCompression::Rle4; }
    [[nodiscard]] bool hasAlphaChannel() const { return bitCount >= 16 && masks.alpha != 0; }
    // Bytes per stored row: rows are padded to whole 32-bit words.
    [[nodiscard]] uint64_t rowBytes() const { return (uint64_t(width) * bitCount + 31) / 32 * 4; }
};

[[nodiscard]] Result<DibHeader> parseDibHeader(const LittleEndian& dib, DibRole role);

// The colour table as opaque pixels, padded with black to 2^bitCount entries
// so that any index a row can hold finds a colour. Empty above 8 bits.
using Palette = std::vector<Pixel>;
[[nodiscard]] Result<Palette> readPalette(const LittleEndian& dib, const DibHeader& header);

// Uncompressed rows from `offset` into `image`. Formats with an alpha channel
// are left straight (not premultiplied) for resolveAlpha. The caller has
// checked that the rows lie inside `dib`. Returns the offset just past them.
[[nodiscard]] uint64_t decodeRows(const LittleEndian& dib, uint64_t offset, const DibHeader& header,
                                          const Palette& palette, Image32& image);

// An RLE stream from `offset`; pixels it skips stay transparent.
[[nodiscard]] Status decodeRle(const LittleEndian& dib, uint64_t offset, const DibHeader& header,
                               const Palette& palette, Image32& image);

} // namespace stacklet::picture
