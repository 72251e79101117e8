/*
 * Turns the raw bytes of a bitmap header into a DibHeader, then reads the colour table that header
 * locates. parseDibHeader checks size, dimensions, depth and compression in that order before it
 * derives masks and table offsets, so a header it returns has a known depth and a compression that
 * fits it. readPalette depends on this: it shifts by the bit count and writes one palette slot per
 * table entry without checking either again. Whether the table lies inside the data is checked
 * only there.
 */
#include "platform/picture/Dib.h"
#include "platform/picture/PictureLimits.h"

#include <string>

namespace stacklet::picture {

namespace {

constexpr uint32_t CoreHeaderSize = 12; // OS/2 1.x: 16-bit sizes, 3-byte colour table entries
constexpr uint32_t InfoHeaderSize = 40;

bool isKnownHeaderSize(uint32_t size)
{
    return size == CoreHeaderSize || size == InfoHeaderSize || size == 52 || size == 56 || size == 108 || size == 124;
}

bool isKnownBitCount(uint32_t bits)
{
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

ChannelMasks defaultMasks(uint32_t bitCount)
{
    // 16 bits are 5-5-5 and 32 bits are BGRA unless the header gives masks.
    if (bitCount == 16)
        return {0x7C00, 0x03E0, 0x001F, 0};
    return {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
}

Status checkCompression(const DibHeader& header, uint32_t raw)
{
    const std::string bits = std::to_string(header.bitCount) + " bits per pixel";
    switch (header.compression) {
    case DibCompression::Rgb:
        return {};
    case DibCompression::Rle8:
    case DibCompression::Rle4: {
        const uint32_t wanted = header.compression == DibCompression::Rle8 ? 8 : 4;
        if (header.bitCount != wanted)
            return Error{"RLE" + std::to_string(wanted) + " compression with " + bits};
        // RleReader turns its row counter into an image row from the bottom up and never looks at
        // topDown, so such a stream would come out upside down.
        if (header.topDown)
            return Error{"RLE compression in a top-down bitmap"};
        return {};
    }
    case DibCompression::Bitfields:
    case DibCompression::AlphaBitfields:
        if (header.bitCount != 16 && header.bitCount != 32)
            return Error{"bit-field compression with " + bits};
        return {};
    case DibCompression::Jpeg:
    case DibCompression::Png:
        return Error{"embedded JPEG or PNG bitmaps (compression " + std::to_string(raw) + ") are not supported"};
    }
    return Error{"unknown compression " + std::to_string(raw)};
}

} // namespace

Result<DibHeader> parseDibHeader(const LittleEndian& dib, DibRole role)
{
    if (!dib.has(0, 4))
        return truncated("bitmap header", 4, dib.size());
    const uint32_t headerSize = dib.u32(0);
    if (!isKnownHeaderSize(headerSize))
        return Error{"unsupported bitmap header size " + std::to_string(headerSize)};
    // Once this holds, the fixed offsets below need no checks of their own: the short layout reads
    // up to byte 12 of 12, the longer ones up to byte 36 of at least 40.
    if (!dib.has(0, headerSize))
        return truncated("bitmap header", headerSize, dib.size());

    DibHeader header;
    int64_t storedHeight = 0;
    uint32_t rawCompression = 0;
    uint64_t colorsUsed = 0;
    if (headerSize == CoreHeaderSize) {
        header.width = dib.u16(4);
        storedHeight = dib.u16(6);
        header.bitCount = dib.u16(10);
        header.paletteEntrySize = 3;
    } else {
        header.width = dib.i32(4);
        storedHeight = dib.i32(8);
        header.bitCount = dib.u16(14);
        rawCompression = dib.u32(16);
        colorsUsed = dib.u32(32);
    }
    header.topDown = storedHeight < 0;
    // The height is held in 64 bits, so even the lowest 32-bit value, -2147483648, can be negated
    // without overflow.
    header.height = header.topDown ? -storedHeight : storedHeight;
    // Halving comes before the size check, so the limits apply to the visible image: a stored
    // height of 64 is checked as 32 rows.
    if (role == DibRole::IconWithMask)
        header.height /= 2;
    if (Status size = checkPictureSize(header.width, header.height); !size)
        return Error{size.error()};
    if (!isKnownBitCount(header.bitCount))
        return Error{"unsupported bit depth " + std::to_string(header.bitCount)};

    // The raw value may match no enumerator; checkCompression then falls out of its switch and
    // reports the number.
    header.compression = DibCompression(rawCompression);
    if (Status compression = checkCompression(header, rawCompression); !compression)
        return Error{compression.error()};

    header.masks = defaultMasks(header.bitCount);
    uint64_t masksEnd = headerSize;
    const bool bitfields = header.compression == DibCompression::Bitfields ||
                           header.compression == DibCompression::AlphaBitfields;
    if (bitfields) {
        // Info headers keep the masks after themselves; later versions inside.
        const bool withAlpha = header.compression == DibCompression::AlphaBitfields || headerSize >= 56;
        // Masks behind a 40-byte header push the colour table back, to byte 52 for three masks or
        // 56 for four. Either way the first mask is at byte 40, so one set of reads serves both
        // layouts.
        if (headerSize == InfoHeaderSize)
            masksEnd += withAlpha ? 16 : 12;
        if (!dib.has(InfoHeaderSize, withAlpha ? 16 : 12))
            return truncated("bit-field masks", InfoHeaderSize + (withAlpha ? 16 : 12), dib.size());
        header.masks = {dib.u32(40), dib.u32(44), dib.u32(48), withAlpha ? dib.u32(52) : 0};
    }

    header.paletteOffset = masksEnd;
    if (header.bitCount <= 8) {
        const uint64_t full = uint64_t{1} << header.bitCount;
        if (colorsUsed > full)
            return Error{"colour table of " + std::to_string(colorsUsed) + " entries for " +
                         std::to_string(header.bitCount) + " bits per pixel"};
        // A count of 0 stands for a full table, 256 entries at 8 bits.
        header.paletteEntries = colorsUsed == 0 ? full : colorsUsed;
    } else {
        // Deeper bitmaps may carry a table for display on palette screens; it is skipped.
        header.paletteEntries = colorsUsed;
    }
    // An 8-bit bitmap with a 40-byte header and a full table ends at 40 + 256 * 4 = 1064. The
    // 64-bit arithmetic can't overflow, even with the largest 32-bit count.
    header.tableEnd = header.paletteOffset + header.paletteEntries * header.paletteEntrySize;
    return header;
}

Result<Palette> readPalette(const LittleEndian& dib, const DibHeader& header)
{
    if (header.bitCount > 8)
        return Palette{};
    const uint64_t bytes = header.paletteEntries * header.paletteEntrySize;
    if (!dib.has(header.paletteOffset, bytes))
        return truncated("colour table", header.tableEnd, dib.size());
    Palette palette(size_t{1} << header.bitCount, opaque(0, 0, 0));
    for (uint64_t i = 0; i < header.paletteEntries; ++i) {
        // Entries are stored blue, green, red; a fourth byte, where there is one, is stepped over
        // unread.
        const size_t at = size_t(header.paletteOffset + i * header.paletteEntrySize);
        palette[i] = opaque(dib.u8(at + 2), dib.u8(at + 1), dib.u8(at));
    }
    return palette;
}

} // namespace stacklet::picture
