#pragma once
// "memmove of the bytes it changes": the areas a drawing run wrote, recorded
// through the surface's damage listener, each pixel counted once however
// often the run wrote it, replayed as memmoves on a buffer of the same shape
// (one memmove per block of whole rows, else per row span). That is the least
// any implementation must spend to leave the same pixels.
//
// Recorded with a pass sampler of F frames, the run is cut into the frames
// a window shows: each frame's pixels are counted once per frame, since
// showing them takes writing each of them for every frame it changed in.

#include "stacklet/platform/Surface.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

namespace stacklet::bench {

class DamageReplay {
public:
    // Runs `draw` once on `surface`, recording every area it writes; with
    // `frames` above 0 through a pass sampler of that many frames as well,
    // each frame recorded apart.
    void record(Surface& surface, const std::function<void()>& draw, int32_t frames = 0)
    {
        std::vector<std::vector<std::pair<int32_t, int32_t>>> spans(size_t(surface.height()));
        m_areas.clear();
        m_frames = 0;
        auto endFrame = [&] {
            for (int32_t y = 0; y < surface.height(); ++y) {
                for (const auto& [left, right] : merged(spans[size_t(y)]))
                    addRow(Rect{left, y, right, y + 1});
                spans[size_t(y)].clear();
            }
            ++m_frames;
        };
        surface.setDamageListener([&](const Rect& area) {
            for (int32_t y = std::max(area.top, 0); y < std::min(area.bottom, surface.height()); ++y)
                spans[size_t(y)].emplace_back(area.left, area.right);
        });
        if (frames > 0)
            surface.setPassSampler({[frames] { return frames; }, [&](const Surface&, const Rect&) { endFrame(); }});
        draw();
        surface.setDamageListener({});
        surface.setPassSampler({});
        endFrame();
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

    // The frames recorded: 1 without a sampler.
    [[nodiscard]] int32_t frames() const { return m_frames; }

    [[nodiscard]] size_t bytes() const
    {
        size_t total = 0;
        for (const Rect& area : m_areas)
            total += size_t(area.width()) * size_t(area.height()) * sizeof(Pixel);
        return total;
    }

private:
    static std::vector<std::pair<int32_t, int32_t>> merged(std::vector<std::pair<int32_t, int32_t>> spans)
    {
        std::sort(spans.begin(), spans.end());
        std::vector<std::pair<int32_t, int32_t>> out;
        for (const auto& span : spans) {
            if (!out.empty() && span.first <= out.back().second)
                out.back().second = std::max(out.back().second, span.second);
            else
                out.push_back(span);
        }
        return out;
    }

    // Rows of the same span one under the other become one area.
    void addRow(const Rect& row)
    {
        if (!m_areas.empty()) {
            Rect& last = m_areas.back();
            if (last.left == row.left && last.right == row.right && last.bottom == row.top) {
                last.bottom = row.bottom;
                return;
            }
        }
        m_areas.push_back(row);
    }

    std::vector<Rect> m_areas;
    std::vector<Pixel> m_buffer;
    size_t m_stride{0};
    int32_t m_frames{0};
};

} // namespace stacklet::bench
