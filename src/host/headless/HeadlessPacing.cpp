/*
 * Gathers the drawing steps of one outermost batch and, if they were an animation, replays them as
 * evenly timed frames on the container's clock. Without pacing each step goes straight to the
 * sink.
 */
#include "host/headless/HeadlessPacing.h"

#include <string>

namespace stacklet {

void HeadlessPacing::begin(Stacklet& control)
{
    // The depth is counted even when nothing is collected, because end() always takes one off. A
    // nested call joins the outer batch.
    if (m_depth++ > 0 || !paced() || !m_sink)
        return;
    m_before = view::animationMark(control);
    m_framesToShow = pacedFrameTimes(m_duration, RefreshInterval).size();
    m_collecting = true;
}

void HeadlessPacing::step(const Surface& surface)
{
    if (!m_sink)
        return;
    if (!m_collecting) {
        m_sink(surface, m_clock);
        return;
    }
    if (!m_recorder) {
        // Reckons with two copies a frame: 30 frames at stride 200 and height 400 make 60 x 80,000
        // pixels.
        const uint64_t plainBytes =
            2 * m_framesToShow * uint64_t(surface.stride()) * uint64_t(surface.height()) * sizeof(Pixel);
        m_recorder.emplace(m_framesToShow, plainBytes <= PlainCopyBytes ? PassCopies::Plain : PassCopies::Deflated);
    }
    if (m_overBudget)
        return;
    m_recorder->pass(surface);
    if (m_recorder->keptBytes() > PacedCopyBudget || !m_recorder->fault().ok()) {
        // The empty recorder put in below keeps the optional filled, so end() still reaches its
        // over-budget branch.
        m_overBudget = true;
        m_overBudgetReason = m_recorder->fault();
        m_recorder.emplace(); // gives the copies' memory back at once
    }
}

void HeadlessPacing::end(Stacklet& control, const Surface& surface)
{
    if (--m_depth > 0 || !m_collecting)
        return;
    m_collecting = false;
    if (!m_recorder)
        return;
    PassRecorder recorder = std::move(*m_recorder);
    m_recorder.reset();
    if (std::exchange(m_overBudget, false)) {
        const Status reason = std::exchange(m_overBudgetReason, Status{});
        if (m_fault.ok())
            m_fault = Error{"the paced frames of an animation of " + std::to_string(surface.width()) + " x " +
                            std::to_string(surface.height()) + " pixels do not fit in " +
                            std::to_string(PacedCopyBudget >> 20) + " MiB" +
                            (reason.ok() ? std::string() : " (" + reason.error() + ")")};
        if (m_sink)
            m_sink(surface, m_clock);
        return;
    }
    if (!m_sink || recorder.passes() == 0)
        return;
    // No animation took place, so the whole batch counts as one frame.
    if (!view::animatedBetween(m_before, view::animationMark(control))) {
        m_sink(surface, m_clock);
        return;
    }
    const auto start = m_clock;
    const std::vector<std::chrono::microseconds> times = pacedFrameTimes(m_duration, RefreshInterval);
    for (size_t i = 0; i < times.size(); ++i) {
        const double fraction = double(times[i].count()) / double(times.back().count());
        // With times of 25, 50, 75 and 100 ms, the third frame is looked up at 0.75 and the last
        // is the finished surface itself.
        const Surface* frame = i + 1 < times.size() ? recorder.frameAt(fraction) : &surface;
        if (frame)
            m_sink(*frame, start + times[i]);
    }
    m_clock = start + times.back();
}

} // namespace stacklet
