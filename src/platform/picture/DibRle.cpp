#include "platform/picture/Dib.h"
#include "platform/picture/PictureLimits.h"

#include <string>

namespace stacklet::picture {

namespace {

// Escape codes that follow a zero count byte.
constexpr uint8_t EndOfLine = 0;
constexpr uint8_t EndOfBitmap = 1;
constexpr uint8_t Delta = 2;

// Walks an RLE stream. Rows run bottom-up; x and y only ever grow, so a
// stream can write each pixel at most once and cannot loop.
class RleReader {
public:
    RleReader(const LittleEndian& dib, uint64_t offset, const DibHeader& header, const Palette& palette, Image32& image)
        : m_dib(dib), m_at(offset), m_header(header), m_palette(palette), m_image(image),
          m_fourBits(header.compression == DibCompression::Rle4)
    {
    }

    Status run()
    {
        for (;;) {
            if (!m_dib.has(m_at, 2))
                return Error{"RLE data ends without an end-of-bitmap mark"};
            const uint8_t count = m_dib.u8(size_t(m_at));
            const uint8_t value = m_dib.u8(size_t(m_at + 1));
            m_at += 2;
            if (count > 0) {
                if (Status s = encodedRun(count, value); !s)
                    return s;
                continue;
            }
            switch (value) {
            case EndOfLine:
                m_x = 0;
                ++m_y;
                break;
            case EndOfBitmap:
                return {};
            case Delta:
                if (!m_dib.has(m_at, 2))
                    return Error{"RLE data ends inside a delta"};
                m_x += m_dib.u8(size_t(m_at));
                m_y += m_dib.u8(size_t(m_at + 1));
                m_at += 2;
                break;
            default:
                if (Status s = literalRun(value); !s)
                    return s;
            }
        }
    }

private:
    // Checks that `count` pixels from the cursor stay inside the row and image.
    Status fits(uint32_t count) const
    {
        if (m_y >= m_header.height)
            return Error{"RLE data runs past the last row (" + std::to_string(m_header.height) + " rows)"};
        if (m_x + count > m_header.width)
            return Error{"RLE run of " + std::to_string(count) + " pixels at x " + std::to_string(m_x) +
                         " runs past the end of the row (width " + std::to_string(m_header.width) + ")"};
        return {};
    }

    void put(uint32_t index)
    {
        const int64_t y = m_header.height - 1 - m_y;
        m_image.pixels[size_t(y * m_image.width + m_x)] = m_palette[index];
        ++m_x;
    }

    // A run of one index (RLE8) or of two alternating indices (RLE4).
    Status encodedRun(uint32_t count, uint8_t value)
    {
        if (Status s = fits(count); !s)
            return s;
        for (uint32_t i = 0; i < count; ++i)
            put(m_fourBits ? (i % 2 == 0 ? value >> 4 : value & 0x0F) : value);
        return {};
    }

    // `count` indices stored as they are, padded to a 16-bit boundary.
    Status literalRun(uint32_t count)
    {
        const uint64_t bytes = m_fourBits ? (count + 1) / 2 : count;
        const uint64_t padded = (bytes + 1) / 2 * 2;
        if (!m_dib.has(m_at, padded))
            return truncated("RLE literal run", padded, m_dib.size() - m_at);
        if (Status s = fits(count); !s)
            return s;
        for (uint32_t i = 0; i < count; ++i) {
            const uint8_t byte = m_dib.u8(size_t(m_at + (m_fourBits ? i / 2 : i)));
            put(m_fourBits ? (i % 2 == 0 ? byte >> 4 : byte & 0x0F) : byte);
        }
        m_at += padded;
        return {};
    }

    const LittleEndian& m_dib;
    uint64_t m_at;
    const DibHeader& m_header;
    const Palette& m_palette;
    Image32& m_image;
    bool m_fourBits;
    int64_t m_x{0};
    int64_t m_y{0};
};

} // namespace

Status decodeRle(const LittleEndian& dib, uint64_t offset, const DibHeader& header, const Palette& palette,
                 Image32& image)
{
    if (offset > dib.size())
        return truncated("pixel data", offset, dib.size());
    return RleReader(dib, offset, header, palette, image).run();
}

} // namespace stacklet::picture
