#pragma once
// Animated PNG: the frames a container showed, each with how long it stood.
// Each frame after the first is stored as the rectangle in which it differs
// from the frame before (drawn over it), so a slide that moves a band costs
// the band, not the surface.

#include "stacklet/platform/Result.h"
#include "stacklet/platform/Surface.h"

#include <chrono>
#include <cstdint>
#include <vector>

namespace stacklet {

class ApngWriter {
public:
    // A frame as it stands from `shownAt` on (times from the recording's
    // start; not earlier than the frame before). Frames of another size than
    // the first are refused.
    Status add(const Surface& surface, std::chrono::microseconds shownAt);
    // The animation, the last frame standing until `endAt`.
    [[nodiscard]] Result<std::vector<uint8_t>> finish(std::chrono::microseconds endAt) const;
    [[nodiscard]] size_t frames() const { return m_frames.size(); }

private:
    struct Frame {
        Rect area;                 // where it differs from the frame before
        std::vector<uint8_t> rgb;  // the area's pixels, rows of 3 bytes a pixel
        std::chrono::microseconds shownAt;
    };
    int32_t m_width{0};
    int32_t m_height{0};
    Surface m_last;
    std::vector<Frame> m_frames;
};

} // namespace stacklet
