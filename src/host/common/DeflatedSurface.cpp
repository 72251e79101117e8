/*
 * Keeps a surface as one zlib stream and restores it from that. The pixels go in row by row to a
 * growing buffer before the stream is finished, and come out straight into the rows of a new
 * surface of the same size. Both directions must agree on row order and row length, since the
 * stream itself holds no dimensions.
 */
#include "host/common/DeflatedSurface.h"

#include <zlib.h>

#include <new>
#include <string>

namespace stacklet {

namespace {

// Speed over size: the copies are made while an animation is drawn.
constexpr int CopyLevel = 1;
constexpr size_t Piece = size_t(64) << 10;

} // namespace

Result<DeflatedSurface> DeflatedSurface::of(const Surface& surface)
{
    DeflatedSurface copy;
    copy.m_width = surface.width();
    copy.m_height = surface.height();
    copy.m_scale = surface.scale();
    z_stream stream{};
    if (deflateInit(&stream, CopyLevel) != Z_OK)
        return Error{"cannot start deflating a copy of the surface"};
    try {
        // One pass more than there are rows: the last adds no input and only finishes the stream.
        for (int32_t y = 0; y <= surface.height(); ++y) {
            const bool last = y == surface.height();
            if (!last) {
                stream.next_in = reinterpret_cast<Bytef*>(const_cast<Pixel*>(surface.row(y)));
                stream.avail_in = uInt(size_t(surface.width()) * sizeof(Pixel));
            }
            int result = Z_OK;
            do {
                const size_t used = copy.m_data.size();
                copy.m_data.resize(used + Piece);
                stream.next_out = copy.m_data.data() + used;
                stream.avail_out = uInt(Piece);
                result = deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
                // Cuts the buffer to what was written: 100 bytes out leave avail_out at 65436, so
                // the size becomes used + 100.
                copy.m_data.resize(used + Piece - stream.avail_out);
            } while (last ? result == Z_OK : stream.avail_in > 0);
        }
    } catch (const std::bad_alloc&) {
        deflateEnd(&stream);
        return Error{"a copy of the surface could not be kept: out of memory"};
    }
    deflateEnd(&stream);
    copy.m_data.shrink_to_fit();
    return copy;
}

Result<Surface> DeflatedSurface::inflated() const
{
    Surface surface(m_width, m_height);
    surface.setScale(m_scale);
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return Error{"cannot start inflating a copy of the surface"};
    stream.next_in = const_cast<Bytef*>(m_data.data());
    stream.avail_in = uInt(m_data.size());
    int result = Z_OK;
    for (int32_t y = 0; y < m_height && result == Z_OK; ++y) {
        stream.next_out = reinterpret_cast<Bytef*>(surface.row(y));
        stream.avail_out = uInt(size_t(m_width) * sizeof(Pixel));
        result = inflate(&stream, Z_SYNC_FLUSH);
        // A stream that ends before the last row, or part way through it, holds too few pixels.
        if (result == Z_STREAM_END && (y + 1 < m_height || stream.avail_out > 0))
            result = Z_DATA_ERROR;
    }
    inflateEnd(&stream);
    // Z_OK passes too: the last row can be full before inflate has reported the stream's end.
    if (result != Z_OK && result != Z_STREAM_END)
        return Error{"a kept copy of the surface does not inflate"};
    return surface;
}

} // namespace stacklet
