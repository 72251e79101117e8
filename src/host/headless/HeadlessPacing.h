#pragma once
// What the headless container would show, for whoever watches it (a
// recording): unpaced, every drawing step at once; paced, a group switch's
// slide or an item scroll as frames spread over the animation's duration,
// one per refresh of a 60 Hz display, on the container's own clock.
//
// The container brackets each call into the control with begin() and end();
// steps drawn outside a call are shown at once.

#include "host/common/ControlView.h"
#include "host/common/PassRecorder.h"

#include "stacklet/Stacklet.h"

#include <chrono>
#include <functional>
#include <optional>

namespace stacklet {

class HeadlessPacing {
public:
    using FrameSink = std::function<void(const Surface& shown, std::chrono::microseconds at)>;
    static constexpr std::chrono::microseconds RefreshInterval{16'667};

    void setSink(FrameSink sink) { m_sink = std::move(sink); }
    [[nodiscard]] bool watched() const { return bool(m_sink); }
    void setDuration(std::chrono::milliseconds duration) { m_duration = duration; }
    [[nodiscard]] std::chrono::milliseconds duration() const { return m_duration; }

    void wait(std::chrono::milliseconds time) { m_clock += time; }
    [[nodiscard]] std::chrono::microseconds clock() const { return m_clock; }

    void begin(Stacklet& control);
    void step(const Surface& surface);
    void end(Stacklet& control, const Surface& surface);

private:
    [[nodiscard]] bool paced() const { return m_duration.count() > 0; }

    FrameSink m_sink;
    std::chrono::milliseconds m_duration{0};
    std::chrono::microseconds m_clock{0};
    int m_depth{0};
    view::AnimationMark m_before;
    std::optional<PassRecorder> m_recorder;
};

} // namespace stacklet
