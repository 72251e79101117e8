#pragma once
// A surface's pixels kept deflated, for copies that are held only to be
// shown later: a drawn control is mostly runs of a few colours, so a copy
// costs a small part of its 4 bytes a pixel.

#include "stacklet/platform/Result.h"
#include "stacklet/platform/Surface.h"

#include <cstdint>
#include <vector>

namespace stacklet {

class DeflatedSurface {
public:
    // The pixels of `surface`, its size and scale; fails only when memory cannot be had.
    [[nodiscard]] static Result<DeflatedSurface> of(const Surface& surface);
    // The surface again, pixel for pixel.
    [[nodiscard]] Result<Surface> inflated() const;
    // What the copy holds.
    [[nodiscard]] uint64_t heldBytes() const { return m_data.capacity(); }

private:
    int32_t m_width{0};
    int32_t m_height{0};
    int32_t m_scale{1};
    std::vector<uint8_t> m_data;
};

} // namespace stacklet
