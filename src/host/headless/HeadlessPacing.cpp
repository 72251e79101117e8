#include "host/headless/HeadlessPacing.h"

namespace stacklet {

void HeadlessPacing::begin(Stacklet& control)
{
    if (m_depth++ > 0 || !paced() || !m_sink)
        return;
    m_before = view::animationMark(control);
    const auto frames = pacedFrameTimes(m_duration, RefreshInterval).size();
    m_recorder.emplace(frames);
}

void HeadlessPacing::step(const Surface& surface)
{
    if (!m_sink)
        return;
    if (m_recorder)
        m_recorder->pass(surface);
    else
        m_sink(surface, m_clock);
}

void HeadlessPacing::end(Stacklet& control, const Surface& surface)
{
    if (--m_depth > 0 || !m_recorder)
        return;
    PassRecorder recorder = std::move(*m_recorder);
    m_recorder.reset();
    if (!m_sink || recorder.passes() == 0)
        return;
    if (!view::animatedBetween(m_before, view::animationMark(control))) {
        m_sink(surface, m_clock);
        return;
    }
    const auto start = m_clock;
    const std::vector<std::chrono::microseconds> times = pacedFrameTimes(m_duration, RefreshInterval);
    for (size_t i = 0; i < times.size(); ++i) {
        const double fraction = double(times[i].count()) / double(times.back().count());
        const Surface* frame = i + 1 < times.size() ? recorder.frameAt(fraction) : &surface;
        if (frame)
            m_sink(*frame, start + times[i]);
    }
    m_clock = start + times.back();
}

} // namespace stacklet
