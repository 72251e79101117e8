/*
 * Records a series of equally sized surfaces as an animated PNG, writing each frame to the file as
 * it arrives. The calls must run start, any number of add, then finish, which alone commits the
 * file. Each added frame stores only the rectangle that differs from m_last, the copy of what a
 * viewer shows at that point. A frame's delay is unknown until the next one arrives or the
 * recording ends, so its control chunk is written with a zero delay and overwritten later; the
 * frame count is filled in the same way. Control chunks and later frames' data draw their numbers
 * from one shared sequence.
 */
#include "host/common/ApngWriter.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <utility>

namespace stacklet {

namespace {

// Deflated frame data goes out in chunks of this size.
constexpr size_t ChunkBytes = size_t(256) << 10;
// fcTL's data: sequence, width, height, x, y (4 bytes each), the delay's
// numerator and denominator (2 each), dispose and blend (1 each).
constexpr size_t FrameControlBytes = 26;
// Five fields of four bytes come first, so the numerator is at 20 and the denominator at 22.
constexpr size_t DelayAt = 20;

// Most significant byte first, as PNG requires: 870 becomes 00 00 03 66.
void put32(std::vector<uint8_t>& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(uint8_t(value >> shift));
}

// Overwrites two bytes that must already exist; the vector does not grow.
void put16At(std::vector<uint8_t>& out, size_t at, uint16_t value)
{
    out[at] = uint8_t(value >> 8);
    out[at + 1] = uint8_t(value);
}

std::string_view asChars(const std::vector<uint8_t>& bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The checksum covers the type and the data but not the length. The array's fifth char is the
// terminating zero and is left out.
uint32_t chunkCrc(const char (&type)[5], const uint8_t* data, size_t size)
{
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type), 4);
    // crc32 given no buffer answers its initial value instead.
    return size == 0 ? uint32_t(crc) : uint32_t(crc32(crc, data, uInt(size)));
}

// The smallest rectangle holding every pixel where the two differ; one
// pixel at the origin when they are equal (a frame needs an area).
Rect changedArea(const Surface& before, const Surface& after)
{
    // Starts inside out, so the first differing pixel sets every edge; with no difference it stays
    // empty. Both surfaces must have the same size, which add checks. Differences at (3,2) and
    // (7,5) give left 3, top 2, right 8, bottom 6.
    Rect area{after.width(), after.height(), 0, 0};
    for (int32_t y = 0; y < after.height(); ++y) {
        const Pixel* a = before.row(y);
        const Pixel* b = after.row(y);
        // Most rows of a frame are as they were: compare them whole first.
        if (std::memcmp(a, b, size_t(after.width()) * sizeof(Pixel)) == 0)
            continue;
        // The top byte is masked off because the file stores only RGB. A row can thus fail the
        // whole comparison above and still add nothing to the area.
        for (int32_t x = 0; x < after.width(); ++x)
            if ((a[x] ^ b[x]) & 0xFFFFFFu) {
                area.left = std::min(area.left, x);
                area.right = std::max(area.right, x + 1);
                area.top = std::min(area.top, y);
                area.bottom = y + 1;
            }
    }
    return area.isEmpty() ? Rect{0, 0, 1, 1} : area;
}

// A delay as the fraction fcTL stores: tenths of milliseconds while they
// fit in 16 bits, else milliseconds, else whole hundredths of seconds.
std::pair<uint16_t, uint16_t> delayFraction(std::chrono::microseconds delay)
{
    // Fractions are cut off and negative delays count as zero. 16 ms gives 160/10000, 10 s gives
    // 10000/1000 and 100 s gives 10000/100; beyond 655.35 s the delay is capped.
    const int64_t us = std::max<int64_t>(delay.count(), 0);
    if (us / 100 <= 0xFFFF)
        return {uint16_t(us / 100), 10000};
    if (us / 1000 <= 0xFFFF)
        return {uint16_t(us / 1000), 1000};
    return {uint16_t(std::min<int64_t>(us / 10000, 0xFFFF)), 100};
}

std::string sizeText(int32_t width, int32_t height)
{
    return std::to_string(width) + " x " + std::to_string(height);
}

} // namespace

Result<ApngWriter> ApngWriter::start(const std::string& path, const Surface& first)
{
    if (first.width() <= 0 || first.height() <= 0)
        return Error{"APNG: an empty surface cannot start a recording"};
    Result<AtomicFileWriter> file = AtomicFileWriter::open(path);
    if (!file)
        return Error{file.error()};
    ApngWriter writer(std::move(file).value());
    writer.m_width = first.width();
    writer.m_height = first.height();
    try {
        writer.m_last = first;
    } catch (const std::bad_alloc&) {
        return Error{path + ": a recording of " + sizeText(first.width(), first.height()) + " pixels needs " +
                     std::to_string(heldBytes(first.width(), first.height()) >> 20) +
                     " MiB, which cannot be had"};
    }
    // Drops any listener the copy may have brought along, since add writes into m_last for its own
    // bookkeeping.
    writer.m_last.setDamageListener({});

    const std::vector<uint8_t> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (Status written = writer.m_file.append(asChars(signature)); !written)
        return Error{written.error()};
    std::vector<uint8_t> header;
    put32(header, uint32_t(writer.m_width));
    put32(header, uint32_t(writer.m_height));
    header.insert(header.end(), {8, 2, 0, 0, 0}); // 8-bit RGB, deflate, filtered rows, no interlace
    if (Status written = writer.writeChunk("IHDR", header); !written)
        return Error{written.error()};
    // The frame count, played in a loop; the count is filled in at the end.
    writer.m_controlOffset = writer.m_file.size() + 8;
    // The offset is taken before this write, while the file's size is still where the chunk
    // begins; the 8 skips its length and type. With 8 bytes of signature and 25 of IHDR, the data
    // starts at 41.
    if (Status written = writer.writeChunk("acTL", std::vector<uint8_t>(8, 0)); !written)
        return Error{written.error()};
    if (Status written = writer.writeFrame(first, first.bounds(), std::chrono::microseconds{0}); !written)
        return Error{written.error()};
    return writer;
}

Status ApngWriter::add(const Surface& surface, std::chrono::microseconds shownAt)
{
    if (surface.width() != m_width || surface.height() != m_height)
        return Error{"APNG: a frame of " + sizeText(surface.width(), surface.height()) + " in a recording of " +
                     sizeText(m_width, m_height)};
    const Rect area = changedArea(m_last, surface);
    // Time cannot run backwards: a frame given as 480 ms after one at 500 ms counts as 500, and
    // the earlier one gets a delay of zero.
    shownAt = std::max(shownAt, m_shownAt);
    // The previous frame must be closed first, because writeFrame replaces the control data,
    // offset and start time that closeFrame works from.
    if (Status closed = closeFrame(shownAt); !closed)
        return closed;
    if (Status written = writeFrame(surface, area, shownAt); !written)
        return written;
    // Copying the area is enough: outside it the colours already match.
    for (int32_t y = area.top; y < area.bottom; ++y)
        std::memcpy(m_last.row(y) + area.left, surface.row(y) + area.left, size_t(area.width()) * sizeof(Pixel));
    return {};
}

Status ApngWriter::finish(std::chrono::microseconds endAt)
{
    if (Status closed = closeFrame(std::max(endAt, m_shownAt)); !closed)
        return closed;
    if (Status written = writeChunk("IEND", {}); !written)
        return written;
    // Twelve bytes replace the placeholder and its checksum: the frame count, a zero for endless
    // play, and the new CRC.
    std::vector<uint8_t> control;
    put32(control, uint32_t(m_frames));
    put32(control, 0);
    put32(control, chunkCrc("acTL", control.data(), control.size()));
    if (Status written = m_file.overwrite(m_controlOffset, asChars(control)); !written)
        return written;
    return m_file.commit();
}

// The length counts the data alone, so an empty chunk such as IEND still takes 12 bytes.
Status ApngWriter::writeChunk(const char (&type)[5], const std::vector<uint8_t>& data)
{
    std::vector<uint8_t> head;
    put32(head, uint32_t(data.size()));
    head.insert(head.end(), type, type + 4);
    std::vector<uint8_t> tail;
    put32(tail, chunkCrc(type, data.data(), data.size()));
    if (Status written = m_file.append(asChars(head)); !written)
        return written;
    if (Status written = m_file.append(asChars(data)); !written)
        return written;
    return m_file.append(asChars(tail));
}

Status ApngWriter::writeFrame(const Surface& surface, const Rect& area, std::chrono::microseconds shownAt)
{
    // The bytes are kept in a member so that closeFrame can patch the delay and recompute the
    // checksum without reading the file back.
    m_frameControl.clear();
    put32(m_frameControl, m_sequence++);
    put32(m_frameControl, uint32_t(area.width()));
    put32(m_frameControl, uint32_t(area.height()));
    put32(m_frameControl, uint32_t(area.left));
    put32(m_frameControl, uint32_t(area.top));
    put32(m_frameControl, 0);       // the delay, filled in by closeFrame
    m_frameControl.push_back(0);    // dispose: leave the frame for the next one to draw over
    m_frameControl.push_back(0);    // blend: the area replaces what was there
    m_frameOffset = m_file.size();
    m_shownAt = shownAt;
    if (Status written = writeChunk("fcTL", m_frameControl); !written)
        return written;
    // Must come before deflateArea, which recognises the first frame by a count of 1.
    ++m_frames;
    return deflateArea(surface, area);
}

Status ApngWriter::closeFrame(std::chrono::microseconds until)
{
    const auto [num, den] = delayFraction(until - m_shownAt);
    put16At(m_frameControl, DelayAt, num);
    put16At(m_frameControl, DelayAt + 2, den);
    std::vector<uint8_t> patched = m_frameControl;
    put32(patched, chunkCrc("fcTL", m_frameControl.data(), m_frameControl.size()));
    static_assert(FrameControlBytes == 26);
    // Rewrites 26 bytes of data and 4 of checksum, exactly what was there, so the frame data
    // behind it is untouched.
    return m_file.overwrite(m_frameOffset + 8, asChars(patched));
}

// Rows each led by filter type 0, deflated as they are made; the first
// frame's data goes in IDAT chunks, the others' in fdAT.
Status ApngWriter::deflateArea(const Surface& surface, const Rect& area)
{
    const bool first = m_frames == 1;
    const size_t lead = first ? 0 : 4;
    z_stream stream{};
    if (deflateInit(&stream, Z_BEST_COMPRESSION) != Z_OK)
        return Error{"APNG: cannot start deflating a frame of " + sizeText(area.width(), area.height())};
    std::vector<uint8_t> row(1 + size_t(area.width()) * 3);
    // Deflate writes after the lead, leaving room for the sequence number that an fdAT chunk
    // carries in front of its data.
    std::vector<uint8_t> out(lead + ChunkBytes);
    Status status;
    const auto emit = [&]() -> Status {
        const size_t produced = ChunkBytes - stream.avail_out;
        // Nothing produced means no chunk, and no sequence number is used up.
        if (produced == 0)
            return {};
        std::vector<uint8_t> data(out.begin(), out.begin() + ptrdiff_t(lead + produced));
        if (!first) {
            const uint32_t sequence = m_sequence++;
            for (int i = 0; i < 4; ++i)
                data[size_t(i)] = uint8_t(sequence >> (24 - 8 * i));
        }
        stream.next_out = out.data() + lead;
        stream.avail_out = uInt(ChunkBytes);
        return writeChunk(first ? "IDAT" : "fdAT", data);
    };
    stream.next_out = out.data() + lead;
    stream.avail_out = uInt(ChunkBytes);
    // One turn more than there are rows: at area.bottom no pixels are read, and deflate is only
    // told to finish.
    for (int32_t y = area.top; y <= area.bottom && status; ++y) {
        const bool last = y == area.bottom;
        if (!last) {
            const Pixel* pixels = surface.row(y) + area.left;
            for (int32_t x = 0; x < area.width(); ++x) {
                row[1 + 3 * size_t(x)] = uint8_t(pixels[x] >> 16);
                row[2 + 3 * size_t(x)] = uint8_t(pixels[x] >> 8);
                row[3 + 3 * size_t(x)] = uint8_t(pixels[x]);
            }
            // An area 100 pixels wide gives 301 bytes. The first is never written to and stays 0,
            // the filter type.
            stream.next_in = row.data();
            stream.avail_in = uInt(row.size());
        }
        int result = Z_OK;
        do {
            // Z_BUF_ERROR is not a failure, only a call that could make no progress, so
            // Z_STREAM_ERROR alone stops the work.
            result = deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
            if (result == Z_STREAM_ERROR) {
                status = Error{"APNG: deflating a frame of " + sizeText(area.width(), area.height()) + " failed"};
                break;
            }
            // Rows do not each get a chunk: output gathers until the buffer is full, and the rest
            // goes out when the stream ends.
            if (stream.avail_out == 0 || (last && result == Z_STREAM_END))
                status = emit();
        } while (status && (last ? result != Z_STREAM_END : stream.avail_in > 0 || stream.avail_out == 0));
    }
    // Deflate and write errors leave the loops through status instead of returning, so that zlib's
    // memory is released here for them too.
    deflateEnd(&stream);
    return status;
}

} // namespace stacklet
