/*
 * Collects surfaces as timed frames and encodes them as an animated PNG in memory. Adding a frame
 * compares it with a copy of the previous surface and keeps only the RGB bytes of the rectangle
 * that changed; the first frame is kept whole and fixes the size. Finishing derives each delay
 * from the start of the next frame, deflates the stored pixels and writes the chunks in order. It
 * changes no state, so a recording can be finished and then continued.
 */
#include "host/common/ApngWriter.h"

#include <zlib.h>

#include <algorithm>
#include <string>
#include <utility>

namespace stacklet {

namespace {

// PNG integers are big-endian, so the highest byte goes first: 0x01020304 becomes 1, 2, 3, 4.
void put32(std::vector<uint8_t>& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(uint8_t(value >> shift));
}

void put16(std::vector<uint8_t>& out, uint16_t value)
{
    out.push_back(uint8_t(value >> 8));
    out.push_back(uint8_t(value));
}

void chunk(std::vector<uint8_t>& out, const char (&type)[5], const std::vector<uint8_t>& data)
{
    // The length counts the data alone, while the CRC covers the type and the data but not the
    // length, hence the start taken after it.
    put32(out, uint32_t(data.size()));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0, out.data() + start, uInt(out.size() - start));
    put32(out, uint32_t(crc));
}

// The smallest rectangle holding every pixel where the two differ; one
// pixel at the origin when they are equal (a frame needs an area).
Rect changedArea(const Surface& before, const Surface& after)
{
    // Starts inside out, so the first differing pixel sets all four edges and equal surfaces leave
    // it empty. Right and bottom are exclusive: differences at (3, 2) and (6, 5) give left 3, top
    // 2, right 7, bottom 6. The top byte of a pixel is ignored, as rgbOf does not store it. Both
    // surfaces must have the same size, which add checks first.
    Rect area{after.width(), after.height(), 0, 0};
    for (int32_t y = 0; y < after.height(); ++y) {
        const Pixel* a = before.row(y);
        const Pixel* b = after.row(y);
        for (int32_t x = 0; x < after.width(); ++x)
            if ((a[x] ^ b[x]) & 0xFFFFFFu) {
                area.left = std::min(area.left, x);
                area.right = std::max(area.right, x + 1);
                area.top = std::min(area.top, y);
                // Rows are visited downwards, so the latest one is the lowest and needs no max.
                area.bottom = y + 1;
            }
    }
    return area.isEmpty() ? Rect{0, 0, 1, 1} : area;
}

std::vector<uint8_t> rgbOf(const Surface& surface, const Rect& area)
{
    std::vector<uint8_t> rgb;
    rgb.reserve(size_t(area.width()) * size_t(area.height()) * 3);
    for (int32_t y = area.top; y < area.bottom; ++y)
        for (int32_t x = area.left; x < area.right; ++x) {
            const Pixel p = surface.row(y)[x];
            rgb.insert(rgb.end(), {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p)});
        }
    return rgb;
}

// Rows each led by filter type 0, deflated.
Result<std::vector<uint8_t>> deflateRows(const std::vector<uint8_t>& rgb, int32_t width, int32_t height)
{
    // Each row grows by its filter byte: 4 pixels make 12 bytes of colour and 13 in raw.
    const size_t rowBytes = size_t(width) * 3;
    std::vector<uint8_t> raw;
    raw.reserve((rowBytes + 1) * size_t(height));
    for (int32_t y = 0; y < height; ++y) {
        raw.push_back(0);
        raw.insert(raw.end(), rgb.begin() + ptrdiff_t(rowBytes * size_t(y)),
                   rgb.begin() + ptrdiff_t(rowBytes * size_t(y + 1)));
    }
    // Room for the worst case; compress2 then overwrites size with the length it really used, and
    // the resize below cuts the buffer to that.
    uLongf size = compressBound(uLong(raw.size()));
    std::vector<uint8_t> packed(size);
    if (compress2(packed.data(), &size, raw.data(), uLong(raw.size()), Z_BEST_COMPRESSION) != Z_OK)
        return Error{"APNG: deflating a frame of " + std::to_string(width) + " x " + std::to_string(height) +
                     " failed"};
    packed.resize(size);
    return packed;
}

// A delay as the fraction fcTL stores: tenths of milliseconds while they
// fit in 16 bits, else milliseconds, else whole hundredths of seconds.
std::pair<uint16_t, uint16_t> delayFraction(std::chrono::microseconds delay)
{
    // Divisions round down. 40 ms gives 400/10000; 10 s would be 100000 tenths, too many for 16
    // bits, so it gives 10000/1000; 100 s gives 10000/100.
    const int64_t us = std::max<int64_t>(delay.count(), 0);
    if (us / 100 <= 0xFFFF)
        return {uint16_t(us / 100), 10000};
    if (us / 1000 <= 0xFFFF)
        return {uint16_t(us / 1000), 1000};
    // Longer delays are capped at 65535 hundredths, about 655 seconds.
    return {uint16_t(std::min<int64_t>(us / 10000, 0xFFFF)), 100};
}

} // namespace

Status ApngWriter::add(const Surface& surface, std::chrono::microseconds shownAt)
{
    // The size is taken anew as long as no frame is stored, so a refused empty surface does not
    // fix it for the next call.
    if (m_frames.empty()) {
        m_width = surface.width();
        m_height = surface.height();
        if (m_width <= 0 || m_height <= 0)
            return Error{"APNG: an empty surface cannot start a recording"};
        m_frames.push_back(Frame{surface.bounds(), rgbOf(surface, surface.bounds()), shownAt});
    } else {
        if (surface.width() != m_width || surface.height() != m_height)
            return Error{"APNG: a frame of " + std::to_string(surface.width()) + " x " +
                         std::to_string(surface.height()) + " in a recording of " + std::to_string(m_width) +
                         " x " + std::to_string(m_height)};
        const Rect area = changedArea(m_last, surface);
        // A time earlier than the previous frame's is raised to it, which keeps every delay
        // between frames from going negative.
        m_frames.push_back(Frame{area, rgbOf(surface, area), std::max(shownAt, m_frames.back().shownAt)});
    }
    // Replaced only after the comparison above, and left alone when a frame is refused. The kept
    // copy must report to no listener.
    m_last = surface;
    m_last.setDamageListener({});
    return {};
}

Result<std::vector<uint8_t>> ApngWriter::finish(std::chrono::microseconds endAt) const
{
    if (m_frames.empty())
        return Error{"APNG: no frame was recorded"};
    std::vector<uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    put32(header, uint32_t(m_width));
    put32(header, uint32_t(m_height));
    header.insert(header.end(), {8, 2, 0, 0, 0}); // 8-bit RGB, deflate, filtered rows, no interlace
    chunk(out, "IHDR", header);
    std::vector<uint8_t> control;
    put32(control, uint32_t(m_frames.size()));
    put32(control, 0); // played in a loop
    chunk(out, "acTL", control);
    // One counter serves fcTL and fdAT together, while IDAT carries no number: three frames give
    // fcTL 0, IDAT, fcTL 1, fdAT 2, fcTL 3, fdAT 4.
    uint32_t sequence = 0;
    for (size_t i = 0; i < m_frames.size(); ++i) {
        const Frame& frame = m_frames[i];
        // An endAt before the last frame's start gives that frame a delay of zero.
        const auto until = i + 1 < m_frames.size() ? m_frames[i + 1].shownAt : std::max(endAt, frame.shownAt);
        const auto [num, den] = delayFraction(until - frame.shownAt);
        std::vector<uint8_t> fctl;
        put32(fctl, sequence++);
        put32(fctl, uint32_t(frame.area.width()));
        put32(fctl, uint32_t(frame.area.height()));
        put32(fctl, uint32_t(frame.area.left));
        put32(fctl, uint32_t(frame.area.top));
        put16(fctl, num);
        put16(fctl, den);
        fctl.push_back(0); // dispose: leave the frame for the next one to draw over
        fctl.push_back(0); // blend: the area replaces what was there
        chunk(out, "fcTL", fctl);
        Result<std::vector<uint8_t>> packed = deflateRows(frame.rgb, frame.area.width(), frame.area.height());
        if (!packed)
            return Error{packed.error()};
        // The first frame covers the whole surface, as IDAT must match the size in IHDR; viewers
        // that know no animation show it alone.
        if (i == 0) {
            chunk(out, "IDAT", packed.value());
        } else {
            std::vector<uint8_t> data;
            put32(data, sequence++);
            data.insert(data.end(), packed.value().begin(), packed.value().end());
            chunk(out, "fdAT", data);
        }
    }
    chunk(out, "IEND", {});
    return out;
}

} // namespace stacklet
