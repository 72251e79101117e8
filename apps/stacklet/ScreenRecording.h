#pragma once
// A recording of what the headless container shows, from its start to its
// end, written as an animated PNG: the first frame is the surface as it
// stood at the start, then every frame the container shows, each standing
// until the next (the last until the end), on the container's clock.
//
// Frames go to the file's temporary as they are shown, so the recording
// holds no more than ApngWriter does (the frame shown last) however long it
// runs; the file appears at its path only when the recording ends.

#include "host/common/ApngWriter.h"
#include "host/headless/HeadlessContainer.h"

#include "stacklet/platform/Result.h"

#include <chrono>
#include <optional>
#include <string>

namespace stacklet {

class ScreenRecording {
public:
    [[nodiscard]] bool active() const { return m_path.has_value(); }
    // Needs a hosted control, whose surface is the first frame.
    Status start(HeadlessContainer& container, std::string path);
    // Puts the file in place; the first frame that could not be taken (a
    // surface resized meanwhile, a full disk, memory that could not be had)
    // fails it, and then nothing is written.
    Status finish(HeadlessContainer& container);

private:
    std::optional<std::string> m_path;
    std::chrono::microseconds m_start{0};
    std::optional<ApngWriter> m_writer;
    Status m_fault;
};

} // namespace stacklet
