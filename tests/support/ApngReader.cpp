/*
 * Walks the chunks of a PNG file, checks each CRC and rebuilds the animation's frames as full
 * pictures. An fcTL chunk opens a pending frame, IDAT and fdAT chunks add compressed bytes to it,
 * and the next fcTL or the end of the file flushes it. Flushing inflates the rows onto one shared
 * canvas and stores a copy of that canvas, so each frame builds on those before it.
 */
#include "support/ApngReader.h"

#include <zlib.h>

#include <cstring>
#include <string>

namespace stacklet::test {

namespace {

uint32_t get32(const uint8_t* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

uint16_t get16(const uint8_t* p)
{
    return uint16_t(p[0] << 8 | p[1]);
}

struct Pending {
    uint32_t width{0}, height{0}, x{0}, y{0};
    double delay{0};
    std::vector<uint8_t> data;
};

Status drawFrame(const Pending& frame, Surface& canvas)
{
    // Three bytes a pixel and one filter byte in front: a frame 10 wide has rows of 31 bytes.
    const size_t rowBytes = size_t(frame.width) * 3 + 1;
    std::vector<uint8_t> raw(rowBytes * frame.height);
    // uncompress takes the room available in size and writes back the length produced, so the
    // second test below catches data that inflates to too few bytes.
    uLongf size = uLongf(raw.size());
    if (uncompress(raw.data(), &size, frame.data.data(), uLong(frame.data.size())) != Z_OK || size != raw.size())
        return Error{"a frame's data does not inflate to its rows"};
    if (frame.x + frame.width > uint32_t(canvas.width()) || frame.y + frame.height > uint32_t(canvas.height()))
        return Error{"a frame lies outside the canvas"};
    for (uint32_t row = 0; row < frame.height; ++row) {
        const uint8_t* in = raw.data() + rowBytes * row;
        if (in[0] != 0)
            return Error{"filter type " + std::to_string(in[0])};
        for (uint32_t col = 0; col < frame.width; ++col) {
            const uint8_t* rgb = in + 1 + 3 * col;
            canvas.setPixel(int32_t(frame.x + col), int32_t(frame.y + row),
                            0xFF000000u | uint32_t(rgb[0]) << 16 | uint32_t(rgb[1]) << 8 | rgb[2]);
        }
    }
    return {};
}

} // namespace

Result<std::vector<ApngFrame>> readApng(const std::vector<uint8_t>& bytes)
{
    static constexpr uint8_t Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() < 8 || std::memcmp(bytes.data(), Signature, 8) != 0)
        return Error{"no PNG signature"};
    std::vector<ApngFrame> frames;
    Surface canvas;
    Pending pending;
    bool havePending = false;
    uint32_t declared = 0;
    // Does nothing while no frame is open, so the first fcTL can call it too.
    const auto flush = [&]() -> Status {
        if (!havePending)
            return {};
        if (Status drawn = drawFrame(pending, canvas); !drawn)
            return drawn;
        Surface copy = canvas;
        frames.push_back(ApngFrame{std::move(copy), pending.delay});
        havePending = false;
        return {};
    };
    // A chunk takes 12 bytes besides its data: 4 of length, 4 of type and 4 of CRC.
    for (size_t at = 8; at + 12 <= bytes.size();) {
        const uint32_t length = get32(&bytes[at]);
        const std::string type(reinterpret_cast<const char*>(&bytes[at + 4]), 4);
        const uint8_t* data = &bytes[at + 8];
        if (at + 12 + length > bytes.size())
            return Error{"chunk " + type + " runs past the end"};
        // The CRC covers the type and the data but not the length field, hence length + 4 from the
        // type on.
        if (get32(data + length) != uint32_t(crc32(0, &bytes[at + 4], length + 4)))
            return Error{"chunk " + type + " has a wrong CRC"};
        if (type == "IHDR") {
            if (data[8] != 8 || data[9] != 2)
                return Error{"not 8-bit RGB"};
            canvas = Surface(int32_t(get32(data)), int32_t(get32(data + 4)));
        } else if (type == "acTL") {
            declared = get32(data);
        } else if (type == "fcTL") {
            if (Status done = flush(); !done)
                return Error{done.error()};
            // The delay is a fraction of a second, and a denominator of 0 stands for 100: 5 over 0
            // gives 0.05 seconds.
            pending = Pending{get32(data + 4), get32(data + 8), get32(data + 12), get32(data + 16),
                              double(get16(data + 20)) / double(get16(data + 22) ? get16(data + 22) : 100), {}};
            havePending = true;
        } else if (type == "IDAT") {
            pending.data.insert(pending.data.end(), data, data + length);
        } else if (type == "fdAT") {
            // The first 4 bytes of an fdAT chunk are its sequence number, not image data.
            pending.data.insert(pending.data.end(), data + 4, data + length);
        }
        at += 12 + length;
    }
    if (Status done = flush(); !done)
        return Error{done.error()};
    if (frames.size() != declared)
        return Error{"acTL declares " + std::to_string(declared) + " frames, " + std::to_string(frames.size()) +
                     " found"};
    return frames;
}

} // namespace stacklet::test
