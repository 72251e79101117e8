#pragma once
// Geometry shared by every drawing call: whole pixels, y growing downwards.
// A Rect is half-open: right and bottom are the first column and row outside it.

#include "stacklet/Export.h"

#include <algorithm>
#include <cstdint>

namespace stacklet {

// A point in pixels.
struct STACKLET_EXPORT Point {
    // The column and the row, in pixels.
    int32_t x{0};
    int32_t y{0};
    // Equal when both coordinates are.
    friend bool operator==(const Point&, const Point&) = default;
};

// A rectangle in pixels; right and bottom are outside it.
struct STACKLET_EXPORT Rect {
    // The edges in pixels: left and top are the first column and row inside,
    // right and bottom the first ones outside.
    int32_t left{0};
    int32_t top{0};
    int32_t right{0};
    int32_t bottom{0};

    // The size in pixels; negative when the edges are the wrong way round.
    [[nodiscard]] constexpr int32_t width() const { return right - left; }
    [[nodiscard]] constexpr int32_t height() const { return bottom - top; }
    // True when it holds no pixel.
    [[nodiscard]] constexpr bool isEmpty() const { return right <= left || bottom <= top; }

    // The part inside both; empty (possibly with crossed edges) when they do not meet.
    [[nodiscard]] constexpr Rect intersected(const Rect& other) const
    {
        return Rect{std::max(left, other.left), std::max(top, other.top),
                    std::min(right, other.right), std::min(bottom, other.bottom)};
    }
    // Moved by dx columns and dy rows.
    [[nodiscard]] constexpr Rect translated(int32_t dx, int32_t dy) const
    {
        return Rect{left + dx, top + dy, right + dx, bottom + dy};
    }
    // The w × h rectangle whose top left is x, y.
    [[nodiscard]] static constexpr Rect fromSize(int32_t x, int32_t y, int32_t w, int32_t h)
    {
        return Rect{x, y, x + w, y + h};
    }

    // Equal when all four edges are.
    friend bool operator==(const Rect&, const Rect&) = default;
};

// True when left <= x < right and top <= y < bottom.
[[nodiscard]] constexpr bool PtInRect(const Rect& rect, Point pt)
{
    return rect.left <= pt.x && pt.x < rect.right && rect.top <= pt.y && pt.y < rect.bottom;
}

} // namespace stacklet
