#pragma once
// A 32-bit pixel buffer (0xAARRGGBB, rows top to bottom).
//
// The row stride may be wider than the width: rows start on 32-byte
// boundaries, which keeps memmove at full speed for band shifts, and strides
// whose one- or two-row distance lies close to a multiple of 4 KiB are padded
// further. Code that walks rows must use stride(), never width().
//
// The pixels are device pixels. A surface drawn at a device scale N holds N × N
// of them for each logical pixel its drawing calls name: width(), height(),
// row() and pixel() count device pixels, logicalBounds() and toDevice() relate
// the two. The scale is the owner's (a picture box takes its user control's).

#include "stacklet/Export.h"
#include "stacklet/platform/Color.h"
#include "stacklet/platform/PixelAllocator.h"
#include "stacklet/platform/Rect.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace stacklet {

// A surface's pixel memory (PixelAllocator: new pixels unset, large buffers on huge pages).
using PixelBuffer = std::vector<Pixel, PixelAllocator<Pixel>>;

// A rectangle of 32-bit pixels that can be drawn on, and that tells who is watching what changed.
class STACKLET_EXPORT Surface {
public:
    // The largest width and height a surface takes: 8192 pixels a side, 256 MiB.
    static constexpr int32_t MaxSide = 8192;

    // An empty surface, 0 × 0.
    Surface() = default;
    // For tests and tools: a side beyond MaxSide is cut to it. Drawing code
    // sizes its surfaces with resize, which reports what it could not do.
    Surface(int32_t width, int32_t height, Pixel fill = opaque(0, 0, 0));
    // A copy takes the pixels and the damage listener, not the pass sampler.
    Surface(const Surface& other);
    Surface& operator=(const Surface& other);
    Surface(Surface&&) noexcept = default;
    Surface& operator=(Surface&&) noexcept = default;
    // A large pixel buffer is kept for the next surface made.
    ~Surface();

    // The size in pixels, and the rectangle it covers.
    [[nodiscard]] int32_t width() const { return m_width; }
    [[nodiscard]] int32_t height() const { return m_height; }
    [[nodiscard]] Rect bounds() const { return Rect{0, 0, m_width, m_height}; }

    // Device pixels per logical pixel along each axis, 1 to MaxScale.
    static constexpr int32_t MaxScale = 4;
    [[nodiscard]] int32_t scale() const { return m_scale; }
    // Only the number changes: the owner sizes and redraws the pixels.
    void setScale(int32_t scale) { m_scale = scale < 1 ? 1 : scale > MaxScale ? MaxScale : scale; }
    // The logical pixels that touch the surface: a device size that is not a
    // multiple of the scale counts its last partial block.
    [[nodiscard]] Rect logicalBounds() const
    {
        return Rect{0, 0, (m_width + m_scale - 1) / m_scale, (m_height + m_scale - 1) / m_scale};
    }
    // The device pixels of a logical rectangle that lies within logicalBounds().
    [[nodiscard]] Rect toDevice(const Rect& logical) const
    {
        return Rect{logical.left * m_scale, logical.top * m_scale, logical.right * m_scale, logical.bottom * m_scale}
            .intersected(bounds());
    }
    // Pixels between the starts of two consecutive rows.
    [[nodiscard]] size_t stride() const { return m_stride; }

    // The first pixel of row `y`, 0 to height() - 1 (not checked).
    [[nodiscard]] Pixel* row(int32_t y) { return m_pixels.data() + size_t(y) * m_stride; }
    [[nodiscard]] const Pixel* row(int32_t y) const { return m_pixels.data() + size_t(y) * m_stride; }

    // Out-of-bounds reads give 0 and writes are ignored: these are for tests
    // and tools, not for drawing loops.
    [[nodiscard]] Pixel pixel(int32_t x, int32_t y) const;
    void setPixel(int32_t x, int32_t y, Pixel value);

    // Changes the size keeping the pixels where the old and new sizes overlap;
    // the rest is filled with `fill`. False, with the surface as it was, for a
    // side beyond MaxSide or when the memory cannot be had.
    [[nodiscard]] bool resize(int32_t width, int32_t height, Pixel fill);

    // Fills the part of `rect` that lies on the surface.
    void fill(const Rect& rect, Pixel value);

    // Called after a drawing primitive changed pixels, with the changed area
    // (already clipped to the surface). A window host uses it to show every
    // step of an animation as it is drawn; nothing else needs it.
    void setDamageListener(std::function<void(const Rect&)> listener) { m_damage = std::move(listener); }
    // Without a listener no step of a drawing is seen until the surface is
    // read, so drawing may go straight to its end state.
    [[nodiscard]] bool hasDamageListener() const { return bool(m_damage); }
    // Tells the listener that `rect` changed; nothing for an empty rectangle.
    void notifyDamage(const Rect& rect) const
    {
        if (m_damage && !rect.isEmpty())
            m_damage(rect);
    }

    // A watcher that shows an animation drawn in one go (a band slide or
    // scroll) in a few frames rather than step by step. With one, such an
    // animation asks frames() how many frames show it, the last being its
    // end; it puts the surface in the state of each earlier frame's pass in
    // turn and calls shown() with the device rows it has written so far. The
    // passes between two frames may go straight to the later one, and the
    // damage listener hears of them then, not copy by copy. Copies of the
    // surface take no sampler.
    struct PassSampler {
        std::function<int32_t()> frames;
        std::function<void(const Surface& surface, const Rect& written)> shown;
    };
    void setPassSampler(PassSampler sampler) { m_sampler = std::move(sampler); }
    // Null without a sampler.
    [[nodiscard]] const PassSampler* passSampler() const { return m_sampler.frames ? &m_sampler : nullptr; }

private:
    int32_t m_width{0};
    int32_t m_height{0};
    size_t m_stride{0};
    int32_t m_scale{1};
    PixelBuffer m_pixels;
    std::function<void(const Rect&)> m_damage;
    PassSampler m_sampler;
};

} // namespace stacklet
