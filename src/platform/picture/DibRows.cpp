/*
 * Converts stored rows to pixels, from 1-bit palette indices to 32-bit masked values. decodeRows
 * picks the image row for each stored row, and decodeRow unpacks it by bit depth, through the
 * palette up to 8 bits and through MaskedPixel at 16 and 32. Nothing here reports errors: the
 * header, the data length and the image size must have been settled beforehand, as decodeDib does.
 */
#include "platform/picture/Dib.h"
#include "platform/picture/PictureLimits.h"

#include <bit>

namespace stacklet::picture {

namespace {

// One channel of a 16- or 32-bit pixel, scaled to 0..255. A channel without
// bits reads as 0.
class Channel {
public:
    // For the mask 0x03E0 the shift is 5 and the maximum 31. An empty mask gets shift 0, since
    // countr_zero would give 32, an undefined shift for a 32-bit value.
    explicit Channel(uint32_t mask) : m_mask(mask), m_shift(mask ? std::countr_zero(mask) : 0), m_max(mask >> m_shift) {}

    [[nodiscard]] uint32_t operator()(uint32_t value) const
    {
        if (m_max == 0)
            return 0;
        // Adding half the maximum rounds to nearest: 16 of 31 gives (4080 + 15) / 31 = 132. The
        // product needs 64 bits because a mask may be up to 32 bits wide.
        return uint32_t((uint64_t((value & m_mask) >> m_shift) * 255 + m_max / 2) / m_max);
    }

private:
    uint32_t m_mask;
    // Must stay declared before m_max, whose initialiser uses it.
    int m_shift;
    uint32_t m_max;
};

// Straight 0xAARRGGBB from a masked pixel; opaque when there is no alpha mask.
class MaskedPixel {
public:
    explicit MaskedPixel(const ChannelMasks& masks)
        : m_red(masks.red), m_green(masks.green), m_blue(masks.blue), m_alpha(masks.alpha), m_hasAlpha(masks.alpha != 0) {}

    [[nodiscard]] Pixel operator()(uint32_t value) const
    {
        // An empty alpha channel would read as 0, fully transparent, hence the separate flag.
        const uint32_t a = m_hasAlpha ? m_alpha(value) : 0xFF;
        return (a << 24) | (m_red(value) << 16) | (m_green(value) << 8) | m_blue(value);
    }

private:
    Channel m_red;
    Channel m_green;
    Channel m_blue;
    Channel m_alpha;
    bool m_hasAlpha;
};

void decodeRow(const uint8_t* in, const DibHeader& header, const Palette& palette, const MaskedPixel& masked,
               Pixel* out)
{
    const int32_t width = int32_t(header.width);
    switch (header.bitCount) {
    case 1:
    case 4:
    case 8: {
        const uint32_t bits = header.bitCount;
        const uint32_t perByte = 8 / bits;
        const uint32_t indexMask = (1u << bits) - 1;
        for (int32_t x = 0; x < width; ++x) {
            // The leftmost pixel sits in the highest bits: at 4 bits, x = 0 shifts by 4 and x = 1
            // by 0.
            const uint32_t shift = 8 - bits * (uint32_t(x) % perByte + 1);
            out[x] = palette[(in[uint32_t(x) / perByte] >> shift) & indexMask];
        }
        break;
    }
    case 16:
        for (int32_t x = 0; x < width; ++x)
            out[x] = masked(uint32_t(in[2 * x] | (in[2 * x + 1] << 8)));
        break;
    case 24:
        for (int32_t x = 0; x < width; ++x)
            out[x] = opaque(in[3 * x + 2], in[3 * x + 1], in[3 * x]);
        break;
    case 32:
        for (int32_t x = 0; x < width; ++x) {
            const uint8_t* p = in + 4 * x;
            out[x] = masked(uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24));
        }
        break;
    default:
        assert(false && "bit count checked by parseDibHeader");
    }
}

} // namespace

uint64_t decodeRows(const LittleEndian& dib, uint64_t offset, const DibHeader& header, const Palette& palette,
                            Image32& image)
{
    const uint64_t rowBytes = header.rowBytes();
    const uint64_t needs = rowBytes * uint64_t(header.height);
    assert(dib.has(offset, needs) && "rows checked before the image was made");

    const MaskedPixel masked(header.masks);
    const uint8_t* rows = dib.bytes().data() + offset;
    for (int64_t r = 0; r < header.height; ++r) {
        const int64_t y = header.topDown ? r : header.height - 1 - r;
        // Stepping by rowBytes skips the padding: three 24-bit pixels fill 9 bytes of a 12-byte
        // row.
        decodeRow(rows + r * rowBytes, header, palette, masked, image.pixels.data() + y * image.width);
    }
    // For an icon, this is where decodeDib looks for the mask.
    return offset + needs;
}

} // namespace stacklet::picture
