#pragma once
// Keeps copies of a surface at evenly spread steps of an animation drawn
// in one go, so that a container can show it afterwards at a person's
// pace: only as many copies as the frames it will show need, however many
// passes the drawing makes.
//
// Every pass is counted; a copy is kept of every k-th one, k doubling (and
// every other copy dropped) whenever the copies would exceed twice the
// frames to show. The copies kept are then never further apart than the
// passes one shown frame covers.
//
// Copies are kept as they are, or deflated (PassCopies::Deflated) where
// many large surfaces would not fit in memory; then a copy that cannot be
// kept makes fault() say so.

#include "host/common/DeflatedSurface.h"

#include "stacklet/platform/Result.h"
#include "stacklet/platform/Surface.h"

#include <chrono>
#include <cstddef>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace stacklet {

enum class PassCopies { Plain, Deflated };

class PassRecorder {
public:
    explicit PassRecorder(size_t framesToShow = 1, PassCopies copies = PassCopies::Plain);

    // After each drawing step, with the surface as the step left it.
    void pass(const Surface& surface);
    [[nodiscard]] size_t passes() const { return m_passes; }

    // The picture `fraction` (0 to 1) of the way through the passes: the
    // last kept copy at or before that pass; null before the first copy
    // (the picture shown before the drawing still stands).
    // A deflated copy is inflated for it, and stands until the next call.
    [[nodiscard]] const Surface* frameAt(double fraction) const;

    // The memory the copies hold.
    [[nodiscard]] uint64_t keptBytes() const { return m_keptBytes; }
    [[nodiscard]] const Status& fault() const { return m_fault; }

private:
    using Copy = std::variant<Surface, DeflatedSurface>;
    [[nodiscard]] static uint64_t bytesOf(const Copy& copy);

    std::vector<std::pair<size_t, Copy>> m_kept;
    PassCopies m_copies;
    uint64_t m_keptBytes{0};
    Status m_fault;
    mutable std::optional<Surface> m_inflated;
    size_t m_capacity;
    size_t m_every{1};
    size_t m_passes{0};
};

// When the frames of an animation paced over `duration` are shown, at most
// one per `interval`: evenly spread, the last at the duration itself. Empty
// for a duration of 0 (no pacing).
[[nodiscard]] std::vector<std::chrono::microseconds> pacedFrameTimes(std::chrono::microseconds duration,
                                                                     std::chrono::microseconds interval);

} // namespace stacklet
