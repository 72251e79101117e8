#include "stacklet/platform/Surface.h"

#include "platform/draw/PixelFill.h"
#include "platform/draw/PixelMemory.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

namespace stacklet {

namespace {

// Row stride in pixels, chosen for band shifts (one memmove of rows onto rows
// one or two rows away):
// - a multiple of 8 pixels (32 bytes, memmove's vector size), so that source and
//   destination rows are equally aligned: rows 4 pixels off a multiple of 8 ran
//   band shifts 1.2-1.5 times slower at widths from 100 to 1500 (2 times at 1020);
// - not within 128 bytes of a multiple of 4 KiB for one or two rows, where
//   memmove's loads and stores alias modulo 4096, which stalls some CPUs many
//   times over (widths just under or over 1024 pixels, for instance). Rows
//   under 64 pixels are too short for that to happen except at distance 0.
size_t strideFor(int32_t width)
{
    auto awkward = [](size_t stride) {
        for (size_t rows = 1; rows <= 2; ++rows) {
            const size_t distance = (stride * rows * sizeof(Pixel)) % 4096;
            if (distance < 128 || distance > 4096 - 128)
                return true;
        }
        return false;
    };
    size_t stride = (size_t(std::max(width, 0)) + 7) / 8 * 8;
    while (stride >= 64 && awkward(stride))
        stride += 8;
    return stride;
}

// Pixels a surface that grows taller reserves at once (4 MiB): address space
// beyond the first huge page (PixelAllocator) until rows reach it.
constexpr size_t GrowthReserve = size_t(1) << 20;

} // namespace

Surface::Surface(int32_t width, int32_t height, Pixel fill)
    : m_width(std::clamp(width, 0, MaxSide)), m_height(std::clamp(height, 0, MaxSide)), m_stride(strideFor(m_width)),
      m_pixels(PixelMemory::take(m_stride * size_t(m_height), fill))
{
}

Surface::~Surface()
{
    PixelMemory::give(std::move(m_pixels));
}

Surface::Surface(const Surface& other)
{
    *this = other;
}

Surface& Surface::operator=(const Surface& other)
{
    if (this == &other)
        return *this;
    m_width = other.m_width;
    m_height = other.m_height;
    m_stride = other.m_stride;
    m_scale = other.m_scale;
    m_pixels = other.m_pixels;
    m_damage = other.m_damage;
    return *this;
}

Pixel Surface::pixel(int32_t x, int32_t y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return 0;
    return row(y)[x];
}

void Surface::setPixel(int32_t x, int32_t y, Pixel value)
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
    row(y)[x] = value;
}

bool Surface::resize(int32_t width, int32_t height, Pixel fill)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == m_width && height == m_height)
        return true;
    if (width > MaxSide || height > MaxSide)
        return false;
    const size_t stride = strideFor(width);
    // Taller at the same width keeps every row where it is: only the new rows
    // are written, and the vector's growth leaves room for the next time (an
    // image cache grows by a few cells at a time).
    if (width == m_width && height > m_height) {
        try {
            if (m_pixels.capacity() < stride * size_t(height)) {
                PixelBuffer room = PixelMemory::takeRoom(
                    std::max(stride * size_t(height), std::min(stride * size_t(MaxSide), GrowthReserve)));
                room.assign(m_pixels.begin(), m_pixels.end());
                PixelMemory::give(std::exchange(m_pixels, std::move(room)));
            }
            const size_t kept = m_pixels.size();
            m_pixels.resize(stride * size_t(height));
            fillPixels(m_pixels.data() + kept, m_pixels.size() - kept, fill);
        } catch (const std::bad_alloc&) {
            return false;
        }
        m_width = width;
        m_height = height;
        return true;
    }
    PixelBuffer pixels;
    try {
        pixels = PixelMemory::take(stride * size_t(height), fill);
    } catch (const std::bad_alloc&) {
        return false;
    }
    // Without a column in common there is nothing to keep, and a surface of
    // no width has no pixel memory to copy from.
    const int32_t keepWidth = std::min(width, m_width);
    const int32_t keepHeight = keepWidth > 0 ? std::min(height, m_height) : 0;
    for (int32_t y = 0; y < keepHeight; ++y)
        std::memcpy(pixels.data() + size_t(y) * stride, row(y), size_t(keepWidth) * sizeof(Pixel));
    m_width = width;
    m_height = height;
    m_stride = stride;
    PixelMemory::give(std::exchange(m_pixels, std::move(pixels)));
    return true;
}

void Surface::fill(const Rect& rect, Pixel value)
{
    const Rect area = rect.intersected(bounds());
    if (area.isEmpty())
        return;
    // Whole rows are one run, the padding at each row's end included: nothing
    // reads the padding.
    if (area.width() == m_width)
        fillPixels(row(area.top), size_t(area.height() - 1) * m_stride + size_t(m_width), value);
    else
        for (int32_t y = area.top; y < area.bottom; ++y)
            fillPixels(row(y) + area.left, size_t(area.width()), value);
    notifyDamage(area);
}

} // namespace stacklet
