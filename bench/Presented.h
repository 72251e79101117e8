#pragma once
// What a window does with the control's drawing, for headless benchmarks:
//
//   ScreenCopy   a damage listener, as the Qt widget has: each area the
//                control reports is copied to a screen buffer at once (the
//                least a window's repaint of it costs). With a listener the
//                control draws every pass of a slide; without one it may
//                plan the slide as copies of its end state, which no window
//                sees.
//   present()    reads the drawing surface, as a window's paint does: any
//                repaint put off until the pixels are read runs there, so a
//                timed span that ends with it pays for all the work it caused.

#include "DamageReplay.h"
#include "PairedRun.h"

#include "stacklet/Stacklet.h"
#include "stacklet/platform/PictureBox.h"
#include "stacklet/platform/Surface.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

namespace stacklet::bench {

// Runs the work put off on the control's drawing surface and reads a pixel of it.
inline void present(Stacklet& control)
{
    const Surface& surface = control.picMenu().surface();
    benchmark::DoNotOptimize(*surface.row(0));
}

class ScreenCopy {
public:
    // Copies every area `surface` reports from now on, until destroyed.
    explicit ScreenCopy(Surface& surface) : m_surface(surface)
    {
        surface.setDamageListener([this](const Rect& area) { copy(area); });
    }
    ~ScreenCopy() { m_surface.setDamageListener({}); }
    ScreenCopy(const ScreenCopy&) = delete;
    ScreenCopy& operator=(const ScreenCopy&) = delete;

private:
    void copy(const Rect& area)
    {
        const size_t stride = m_surface.stride();
        m_screen.resize(stride * size_t(m_surface.height()));
        for (int32_t y = std::max(area.top, 0); y < std::min(area.bottom, m_surface.height()); ++y)
            std::memcpy(&m_screen[size_t(y) * stride + size_t(area.left)], m_surface.row(y) + area.left,
                        size_t(area.width()) * sizeof(Pixel));
    }

    Surface& m_surface;
    std::vector<Pixel> m_screen;
};

// A change that cannot repeat itself (a switch, a scroll) against the replay
// of the pixels it writes: `change` then present() timed, `undo` then
// present() untimed before each, so that no put-off work of one crosses
// into another's span; `watched`: with a ScreenCopy listening meanwhile.
// The replay records the change first (through a listener of its own).
template <typename Change, typename Undo>
void runPresented(benchmark::State& state, Stacklet& control, bool watched, Change&& change, Undo&& undo)
{
    DamageReplay replay;
    replay.record(control.picMenu().surface(), [&] {
        change();
        present(control);
    });
    std::optional<ScreenCopy> window;
    if (watched)
        window.emplace(control.picMenu().surface());
    runPaired(
        state, 1,
        [&] {
            change();
            present(control);
        },
        [&] { replay.replay(); },
        [&] {
            undo();
            present(control);
        });
    state.counters["bytes"] = double(replay.bytes());
}

} // namespace stacklet::bench
