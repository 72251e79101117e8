#include "stacklet/platform/Gdi.h"

#include <new>

namespace stacklet {

Rect DeviceContext::drawableArea() const
{
    const Rect area = m_clip ? m_surface->logicalBounds().intersected(*m_clip) : m_surface->logicalBounds();
    // A clip beside the surface would give right < left; callers get one empty shape.
    return area.isEmpty() ? Rect{} : area;
}

int32_t SaveDC(HDC hdc)
{
    if (!hdc)
        return 0;
    auto& saved = hdc->savedStates();
    try {
        saved.push_back(hdc->clip());
    } catch (const std::bad_alloc&) {
        return 0;
    }
    return int32_t(saved.size());
}

bool RestoreDC(HDC hdc, int32_t saved)
{
    if (!hdc)
        return false;
    auto& states = hdc->savedStates();
    const int64_t depth = int64_t(states.size());
    // A negative value counts back from the top: -1 is the last save, at `depth`.
    const int64_t target = saved < 0 ? depth + 1 + saved : saved;
    if (saved == 0 || target < 1 || target > depth)
        return false;
    hdc->setClip(states[size_t(target - 1)]);
    states.resize(size_t(target - 1));
    return true;
}

} // namespace stacklet
