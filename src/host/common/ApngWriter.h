#pragma once
// Animated PNG: the frames a container showed, each with how long it stood,
// written to the file as they come. Each frame after the first is stored as
// the rectangle in which it differs from the frame before (drawn over it),
// so a slide that moves a band costs the band, not the surface.
//
// Memory stays the same however long the recording runs: the pixels of the
// frame shown last (4 bytes a pixel) and the deflater's fixed state (under
// 1 MiB, FixedBytes). A frame's delay and the frame count are filled in
// where they stand in the file once they are known.

#include "platform/files/AtomicFile.h"

#include "stacklet/platform/Result.h"
#include "stacklet/platform/Surface.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace stacklet {

class ApngWriter {
public:
    // What a writer holds besides the frame shown last.
    static constexpr uint64_t FixedBytes = uint64_t(1) << 20;
    // What a writer of frames of width × height pixels holds.
    [[nodiscard]] static uint64_t heldBytes(int32_t width, int32_t height)
    {
        return uint64_t(width) * uint64_t(height) * sizeof(Pixel) + FixedBytes;
    }

    // Begins the animation at `path` with `first` shown from 0 on; nothing
    // is at the path until finish(), which replaces it atomically. Fails for
    // an empty surface, a path that cannot be written and memory that cannot be had.
    [[nodiscard]] static Result<ApngWriter> start(const std::string& path, const Surface& first);
    ApngWriter(ApngWriter&&) noexcept = default;

    // A frame as it stands from `shownAt` on (times from the recording's
    // start; not earlier than the frame before). Frames of another size than
    // the first are refused.
    Status add(const Surface& surface, std::chrono::microseconds shownAt);
    // Ends the animation, the last frame standing until `endAt`, and puts the file in place.
    Status finish(std::chrono::microseconds endAt);
    [[nodiscard]] size_t frames() const { return m_frames; }

private:
    explicit ApngWriter(AtomicFileWriter file) : m_file(std::move(file)) {}
    Status writeFrame(const Surface& surface, const Rect& area, std::chrono::microseconds shownAt);
    Status writeChunk(const char (&type)[5], const std::vector<uint8_t>& data);
    // Fills in the delay of the frame written last, now that the next one's time is known.
    Status closeFrame(std::chrono::microseconds until);
    Status deflateArea(const Surface& surface, const Rect& area);

    AtomicFileWriter m_file;
    int32_t m_width{0};
    int32_t m_height{0};
    Surface m_last;
    size_t m_frames{0};
    uint32_t m_sequence{0};
    uint64_t m_controlOffset{0};  // where acTL's data starts
    uint64_t m_frameOffset{0};    // where the last fcTL's chunk starts
    std::vector<uint8_t> m_frameControl; // its data, as written
    std::chrono::microseconds m_shownAt{0};
};

} // namespace stacklet
