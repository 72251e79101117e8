/*
 * Encodes rows of characters as BMP or ICO bytes in memory. Both encoders build an image with
 * appendDib; encodeBitmap then puts a file header before it, while encodeIcon adds a mask after it
 * and a directory in front of all the images. An image needs at least one row, and no row may be
 * shorter than the first, because the first row's length is taken as the width of them all.
 */
#include "platform/picture/PaletteArt.h"

#include <cassert>

namespace stacklet::PaletteArt {

namespace {

void put16(std::vector<uint8_t>& out, uint32_t value)
{
    out.push_back(uint8_t(value));
    out.push_back(uint8_t(value >> 8));
}

void put32(std::vector<uint8_t>& out, uint32_t value)
{
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

// The first match wins when a symbol occurs twice. The index fits a byte as long as the palette
// has at most 256 colours.
uint8_t indexOf(char symbol, std::span<const Swatch> palette)
{
    for (size_t i = 0; i < palette.size(); ++i)
        if (palette[i].symbol == symbol)
            return uint8_t(i);
    return 0; // transparent pixels and unknown symbols use the first colour
}

size_t rowBytes(size_t width, int bitsPerPixel)
{
    // Rows are padded to whole 32-bit words: 10 pixels at 4 bits are 40 bits, so two words, 8
    // bytes; at 1 bit they take 4 bytes.
    return (width * size_t(bitsPerPixel) + 31) / 32 * 4;
}

// BITMAPINFOHEADER, palette and pixel rows (bottom-up) of one image;
// `heightField` is the height the header states (twice the image for an icon).
void appendDib(std::vector<uint8_t>& out, Rows rows, std::span<const Swatch> palette, int bitsPerPixel,
               int32_t heightField)
{
    const size_t width = rows.front().size();
    const size_t height = rows.size();
    const size_t colours = size_t(1) << bitsPerPixel;
    assert(palette.size() <= colours);
    put32(out, 40);
    put32(out, uint32_t(width));
    put32(out, uint32_t(heightField));
    put16(out, 1);
    put16(out, uint32_t(bitsPerPixel));
    put32(out, 0); // BI_RGB
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    put32(out, uint32_t(colours));
    put32(out, 0);
    // The table is filled up with black to its full length, since the header states that many
    // colours and encodeBitmap computes the pixel offset from it.
    for (size_t i = 0; i < colours; ++i) {
        const Swatch s = i < palette.size() ? palette[i] : Swatch{0, 0, 0, 0};
        out.insert(out.end(), {s.b, s.g, s.r, 0});
    }
    const size_t stride = rowBytes(width, bitsPerPixel);
    // Testing before the decrement lets the unsigned counter reach row 0 and stop without
    // wrapping.
    for (size_t y = height; y-- > 0;) {
        std::vector<uint8_t> line(stride, 0);
        for (size_t x = 0; x < width; ++x) {
            const uint8_t index = indexOf(rows[y][x], palette);
            // At 4 bits two pixels share a byte, the left one in the high half: indexes 3 and 5
            // make 0x35.
            if (bitsPerPixel == 8)
                line[x] = index;
            else
                line[x / 2] |= uint8_t(x % 2 == 0 ? index << 4 : index);
        }
        out.insert(out.end(), line.begin(), line.end());
    }
}

void appendMask(std::vector<uint8_t>& out, Rows rows)
{
    const size_t width = rows.front().size();
    const size_t stride = rowBytes(width, 1);
    for (size_t y = rows.size(); y-- > 0;) {
        std::vector<uint8_t> line(stride, 0);
        // The leftmost pixel is the highest bit: pixel 10 sets 0x20 in byte 1.
        for (size_t x = 0; x < width; ++x)
            if (rows[y][x] == Transparent)
                line[x / 8] |= uint8_t(0x80 >> (x % 8));
        out.insert(out.end(), line.begin(), line.end());
    }
}

} // namespace

std::vector<uint8_t> encodeBitmap(Rows rows, std::span<const Swatch> palette, int bitsPerPixel)
{
    std::vector<uint8_t> dib;
    appendDib(dib, rows, palette, bitsPerPixel, int32_t(rows.size()));
    // Where the pixels start, counted from the start of the file: 14 + 40 + 64 = 118 at 4 bits,
    // 1078 at 8.
    const uint32_t headers = 14 + 40 + (uint32_t(1) << bitsPerPixel) * 4;
    std::vector<uint8_t> out{'B', 'M'};
    put32(out, uint32_t(14 + dib.size()));
    put32(out, 0);
    put32(out, headers);
    out.insert(out.end(), dib.begin(), dib.end());
    return out;
}

std::vector<uint8_t> encodeIcon(std::span<const Rows> images, std::span<const Swatch> palette)
{
    // The bodies are built first because the directory, which precedes them in the file, states
    // the size and offset of each.
    std::vector<std::vector<uint8_t>> bodies;
    for (Rows rows : images) {
        std::vector<uint8_t> body;
        // An icon's header counts the colour rows and the mask rows together, so a 32-row image
        // states 64.
        appendDib(body, rows, palette, 4, int32_t(rows.size() * 2));
        appendMask(body, rows);
        bodies.push_back(std::move(body));
    }
    std::vector<uint8_t> out;
    put16(out, 0);
    put16(out, 1); // icon
    put16(out, uint32_t(images.size()));
    uint32_t offset = uint32_t(6 + 16 * images.size());
    for (size_t i = 0; i < images.size(); ++i) {
        // A side of 256 becomes 0 in the byte, which is how the directory writes 256.
        out.push_back(uint8_t(images[i].front().size()));
        out.push_back(uint8_t(images[i].size()));
        out.push_back(16); // colours
        out.push_back(0);
        put16(out, 1);
        put16(out, 4);
        put32(out, uint32_t(bodies[i].size()));
        put32(out, offset);
        offset += uint32_t(bodies[i].size());
    }
    for (const auto& body : bodies)
        out.insert(out.end(), body.begin(), body.end());
    return out;
}

} // namespace stacklet::PaletteArt
