/*
 * Thins out copies of a surface while its passes are counted, and works out when to show them.
 * frameAt() measures its fraction against the passes counted so far, so it is meant for when the
 * drawing is over. pacedFrameTimes() shares no state with the recorder.
 */
#include "host/common/PassRecorder.h"

#include <algorithm>

namespace stacklet {

PassRecorder::PassRecorder(size_t framesToShow) : m_capacity(2 * std::max<size_t>(framesToShow, 1)) {}

void PassRecorder::pass(const Surface& surface)
{
    ++m_passes;
    if (m_passes % m_every != 0)
        return;
    Surface copy = surface;
    copy.setDamageListener({});
    m_kept.emplace_back(m_passes, std::move(copy));
    if (m_kept.size() <= m_capacity)
        return;
    // Keep the copies at multiples of the doubled step.
    m_every *= 2;
    // With room for 4 copies, the fifth doubles the step from 1 to 2, and passes 1 to 5 shrink to
    // 2 and 4.
    std::erase_if(m_kept, [this](const auto& kept) { return kept.first % m_every != 0; });
}

const Surface* PassRecorder::frameAt(double fraction) const
{
    const auto target = size_t(std::clamp(fraction, 0.0, 1.0) * double(m_passes));
    const Surface* found = nullptr;
    for (const auto& [index, copy] : m_kept) {
        if (index > target)
            break;
        found = &copy;
    }
    return found;
}

std::vector<std::chrono::microseconds> pacedFrameTimes(std::chrono::microseconds duration,
                                                       std::chrono::microseconds interval)
{
    std::vector<std::chrono::microseconds> times;
    if (duration.count() <= 0 || interval.count() <= 0)
        return times;
    // Rounded up: a duration of 100 at an interval of 30 gives 4 frames, at 25, 50, 75 and 100.
    const auto frames = (duration.count() + interval.count() - 1) / interval.count();
    for (int64_t i = 1; i <= frames; ++i)
        times.emplace_back(duration.count() * i / frames);
    return times;
}

} // namespace stacklet
