#pragma once
// "memmove of the bytes it moves": the areas a drawing run wrote, recorded
// through the surface's damage listener, replayed as memmoves on a buffer of
// the same shape (one memmove per area whose rows are contiguous). That is
// the least any implementation must spend moving the same pixels.

#include "stacklet/platform/Surface.h"

#include <cstring>
#include <functional>
#include <vector>

namespace stacklet::bench {

class DamageReplay {
public:
    // Runs `draw` once on `surface`, recording every area it writes.
    void record(Surface& surface, const std::function<void()>& draw)
    {
        m_areas.clear();
        surface.setDamageListener([this](const Rect& area) { m_areas.push_back(area); });
        draw();
        surface.setDamageListener({});
        m_stride = surface.stride();
        m_buffer.assign(m_stride * size_t(surface.height() + 1), 0);
    }

    // Moves every recorded area by one row within the buffer: as one block
    // when its rows are contiguous, else row by row.
    void replay()
    {
        for (const Rect& area : m_areas) {
            if (area.left == 0 && size_t(area.width()) == m_stride) {
                std::memmove(&m_buffer[size_t(area.top) * m_stride], &m_buffer[size_t(area.top + 1) * m_stride],
                             size_t(area.height()) * m_stride * sizeof(Pixel));
                continue;
            }
            for (int32_t y = area.top; y < area.bottom; ++y)
                std::memmove(&m_buffer[size_t(y) * m_stride + size_t(area.left)],
                             &m_buffer[size_t(y + 1) * m_stride + size_t(area.left)],
                             size_t(area.width()) * sizeof(Pixel));
        }
    }

    [[nodiscard]] size_t bytes() const
    {
        size_t total = 0;
        for (const Rect& area : m_areas)
            total += size_t(area.width()) * size_t(area.height()) * sizeof(Pixel);
        return total;
    }

private:
    std::vector<Rect> m_areas;
    std::vector<Pixel> m_buffer;
    size_t m_stride{0};
};

} // namespace stacklet::bench
