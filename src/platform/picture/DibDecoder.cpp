#include "platform/picture/Dib.h"
#include "platform/picture/PictureLimits.h"

#include <algorithm>
#include <string>

namespace stacklet::picture {

namespace {

// Many writers leave the fourth byte of 32-bit pixels at zero and mean the
// bitmap as opaque: the alpha channel counts only when some pixel has alpha.
// Returns whether it counted; the pixels end premultiplied either way.
bool resolveAlpha(Image32& image)
{
    const bool used = std::any_of(image.pixels.begin(), image.pixels.end(), [](Pixel p) { return (p >> 24) != 0; });
    for (Pixel& p : image.pixels) {
        if (used)
            p = premultiplied((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF, p >> 24);
        else
            p |= 0xFF000000;
    }
    return used;
}

// The AND mask: one bit per pixel, rows bottom-up like the colour rows; a set
// bit makes the pixel transparent.
Status applyMask(const LittleEndian& dib, uint64_t offset, const DibHeader& header, Image32& image)
{
    const uint64_t rowBytes = (uint64_t(header.width) + 31) / 32 * 4;
    const uint64_t needs = rowBytes * uint64_t(header.height);
    if (!dib.has(offset, needs))
        return truncated("icon mask", needs, offset < dib.size() ? dib.size() - offset : 0);
    for (int64_t r = 0; r < header.height; ++r) {
        const int64_t y = header.topDown ? r : header.height - 1 - r;
        const uint8_t* bits = dib.bytes().data() + offset + r * rowBytes;
        Pixel* out = image.pixels.data() + y * image.width;
        for (int64_t x = 0; x < header.width; ++x) {
            if (bits[x / 8] & (0x80 >> (x % 8)))
                out[x] = 0;
        }
    }
    return {};
}

// Before the image is made: uncompressed rows must all be in the file; an RLE
// run of up to 255 pixels takes two bytes, which bounds what a stream can paint.
Status checkRowsPresent(const LittleEndian& dib, uint64_t start, const DibHeader& header)
{
    constexpr uint64_t RlePixelsPerByte = 128;
    const uint64_t left = start < dib.size() ? dib.size() - start : 0;
    if (header.isRle())
        return checkDataCanFill("RLE data", header.width, header.height, left, RlePixelsPerByte);
    const uint64_t needs = header.rowBytes() * uint64_t(header.height);
    if (!dib.has(start, needs))
        return truncated("pixel data", needs, left);
    return {};
}

} // namespace

Result<Image32> decodeDib(std::span<const uint8_t> bytes, std::optional<uint64_t> pixelOffset, DibRole role)
{
    const LittleEndian dib(bytes);
    Result<DibHeader> parsed = parseDibHeader(dib, role);
    if (!parsed)
        return Error{parsed.error()};
    const DibHeader& header = parsed.value();

    Result<Palette> palette = readPalette(dib, header);
    if (!palette)
        return Error{palette.error()};

    const uint64_t start = pixelOffset.value_or(header.tableEnd);
    if (start < header.tableEnd)
        return Error{"the bitmap header and colour table take " + std::to_string(header.tableEnd) +
                     " bytes, more than the " + std::to_string(start) + " before the pixel data"};

    if (Status fill = checkRowsPresent(dib, start, header); !fill)
        return Error{fill.error()};
    Result<Image32> made = makeImage(header.width, header.height);
    if (!made)
        return Error{made.error()};
    Image32& image = made.value();

    if (header.isRle()) {
        if (Status rle = decodeRle(dib, start, header, palette.value(), image); !rle)
            return Error{rle.error()};
    } else {
        const uint64_t rowsEnd = decodeRows(dib, start, header, palette.value(), image);
        const bool alphaUsed = header.hasAlphaChannel() && resolveAlpha(image);
        if (role == DibRole::IconWithMask && !alphaUsed) {
            if (Status mask = applyMask(dib, rowsEnd, header, image); !mask)
                return Error{mask.error()};
        }
    }
    markAlpha(image);
    return made;
}

} // namespace stacklet::picture
