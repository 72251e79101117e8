/*
 * Samples an animation's passes into a bounded list of numbered surface copies, and looks one up
 * by how far through the passes it lies. The list stays in ascending pass order, which both the
 * thinning and the lookup keep to. A separate function spreads the times at which such frames are
 * shown.
 */
#include "host/common/PassRecorder.h"

#include <algorithm>

namespace stacklet {

PassRecorder::PassRecorder(size_t framesToShow, PassCopies copies)
    : m_copies(copies), m_capacity(2 * std::max<size_t>(framesToShow, 1))
{
}

uint64_t PassRecorder::bytesOf(const Copy& copy)
{
    if (const auto* deflated = std::get_if<DeflatedSurface>(&copy))
        return deflated->heldBytes();
    const Surface& plain = std::get<Surface>(copy);
    return uint64_t(plain.stride()) * uint64_t(plain.height()) * sizeof(Pixel);
}

void PassRecorder::pass(const Surface& surface)
{
    ++m_passes;
    // After a fault passes are still counted but no more copies are kept, so fractions go on
    // referring to the whole drawing.
    if (m_passes % m_every != 0 || !m_fault.ok())
        return;
    if (m_copies == PassCopies::Deflated) {
        Result<DeflatedSurface> deflated = DeflatedSurface::of(surface);
        if (!deflated) {
            m_fault = Error{deflated.error()};
            return;
        }
        m_kept.emplace_back(m_passes, std::move(deflated).value());
    } else {
        Surface copy = surface;
        // The kept copy must not report to the listener of the live surface.
        copy.setDamageListener({});
        m_kept.emplace_back(m_passes, std::move(copy));
    }
    m_keptBytes += bytesOf(m_kept.back().second);
    // With 2 frames to show the capacity is 4: pass 5 overfills it, the step becomes 2 and passes
    // 2 and 4 stay; pass 10 overfills it again and leaves 4 and 8.
    if (m_kept.size() <= m_capacity)
        return;
    // Keep the copies at multiples of the doubled step.
    m_every *= 2;
    std::erase_if(m_kept, [this](const auto& kept) {
        if (kept.first % m_every == 0)
            return false;
        m_keptBytes -= bytesOf(kept.second);
        return true;
    });
}

const Surface* PassRecorder::frameAt(double fraction) const
{
    // Rounds down: 0.55 of 10 passes is pass 5. Passes count from 1, so a fraction of 0 finds no
    // copy.
    const auto target = size_t(std::clamp(fraction, 0.0, 1.0) * double(m_passes));
    const Copy* found = nullptr;
    for (const auto& [index, copy] : m_kept) {
        if (index > target)
            break;
        found = &copy;
    }
    if (!found)
        return nullptr;
    // This points into m_kept, so a later pass() can invalidate it.
    if (const auto* plain = std::get_if<Surface>(found))
        return plain;
    Result<Surface> inflated = std::get<DeflatedSurface>(*found).inflated();
    if (!inflated)
        return nullptr;
    m_inflated = std::move(inflated).value();
    return &*m_inflated;
}

std::vector<std::chrono::microseconds> pacedFrameTimes(std::chrono::microseconds duration,
                                                       std::chrono::microseconds interval)
{
    std::vector<std::chrono::microseconds> times;
    if (duration.count() <= 0 || interval.count() <= 0)
        return times;
    // Rounded up, so a duration shorter than one interval still gets one frame.
    const auto frames = (duration.count() + interval.count() - 1) / interval.count();
    // Multiplying before dividing keeps rounding errors from adding up: 100000 in 3 frames gives
    // 33333, 66666 and exactly 100000.
    for (int64_t i = 1; i <= frames; ++i)
        times.emplace_back(duration.count() * i / frames);
    return times;
}

} // namespace stacklet
