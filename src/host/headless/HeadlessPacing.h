#pragma once
// What the headless container would show, for whoever watches it (a
// recording): unpaced, every drawing step at once; paced, a group switch's
// slide or an item scroll as frames spread over the animation's duration,
// one per refresh of a 60 Hz display, on the container's own clock.
//
// The container brackets each call into the control with begin() and end();
// steps drawn outside a call are shown at once.
//
// A paced animation's steps are copies held until it ends: as they are
// while all of them fit in PlainCopyBytes, else deflated, and never more
// than PacedCopyBudget of them; an animation whose copies do not fit shows
// its end picture alone and leaves a fault for whoever watches.

#include "host/common/ControlView.h"
#include "host/common/PassRecorder.h"

#include "stacklet/Stacklet.h"

#include <chrono>
#include <functional>
#include <optional>
#include <utility>

namespace stacklet {

class HeadlessPacing {
public:
    using FrameSink = std::function<void(const Surface& shown, std::chrono::microseconds at)>;
    static constexpr std::chrono::microseconds RefreshInterval{16'667};
    static constexpr uint64_t PlainCopyBytes = uint64_t(64) << 20;
    static constexpr uint64_t PacedCopyBudget = uint64_t(256) << 20;

    void setSink(FrameSink sink) { m_sink = std::move(sink); }
    [[nodiscard]] bool watched() const { return bool(m_sink); }
    void setDuration(std::chrono::milliseconds duration) { m_duration = duration; }
    [[nodiscard]] std::chrono::milliseconds duration() const { return m_duration; }

    void wait(std::chrono::milliseconds time) { m_clock += time; }
    [[nodiscard]] std::chrono::microseconds clock() const { return m_clock; }

    void begin(Stacklet& control);
    void step(const Surface& surface);
    void end(Stacklet& control, const Surface& surface);
    // The first animation whose copies could not be kept since the last call, then clear.
    [[nodiscard]] Status takeFault() { return std::exchange(m_fault, Status{}); }

private:
    [[nodiscard]] bool paced() const { return m_duration.count() > 0; }

    FrameSink m_sink;
    std::chrono::milliseconds m_duration{0};
    std::chrono::microseconds m_clock{0};
    int m_depth{0};
    view::AnimationMark m_before;
    std::optional<PassRecorder> m_recorder;
    // Between begin() and end() of a paced animation that someone watches.
    bool m_collecting{false};
    size_t m_framesToShow{0};
    bool m_overBudget{false};
    Status m_overBudgetReason;
    Status m_fault;
};

} // namespace stacklet
