#pragma once
// What a window does with the control's drawing, for headless benchmarks:
//
//   ScreenCopy   a damage listener that sees every pass: each area the
//                control reports is copied to a screen buffer at once (the
//                least a window's repaint of it costs). With it the control
//                draws every pass of a slide or scroll.
//   FrameCopy    what the Qt widget watches with: a pass sampler asking for
//                the frames a 200 ms animation shows at 60 Hz, which keeps a
//                copy of the rows written by each frame (as the widget keeps
//                each frame it will play), and a damage listener that only
//                gathers the area changed (the widget's region). The passes
//                between two frames may be planned and made at the next.
//   Watch::None  no watcher: the control may plan a slide as copies of its
//                end state, which no window sees.
//   present()    reads the drawing surface, as a window's paint does: any
//                repaint put off until the pixels are read runs there, so a
//                timed span that ends with it pays for all the work it caused.

#include "DamageReplay.h"
#include "PairedRun.h"

#include "stacklet/Stacklet.h"
#include "stacklet/platform/PictureBox.h"
#include "stacklet/platform/Surface.h"

#include "host/common/PassRecorder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <optional>
#include <variant>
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

// The frames the Qt widget shows a 200 ms animation in at 60 Hz, the end included.
inline int32_t pacedFrames()
{
    using namespace std::chrono_literals;
    return int32_t(pacedFrameTimes(200ms, 16667us).size());
}

class FrameCopy {
public:
    // Watches `surface` as the Qt widget does, until destroyed.
    explicit FrameCopy(Surface& surface) : m_surface(surface)
    {
        surface.setDamageListener([this](const Rect& area) { gather(area); });
        surface.setPassSampler({[] { return pacedFrames(); },
                                [this](const Surface& shown, const Rect& written) { keep(shown, written); }});
    }
    ~FrameCopy()
    {
        m_surface.setDamageListener({});
        m_surface.setPassSampler({});
    }
    FrameCopy(const FrameCopy&) = delete;
    FrameCopy& operator=(const FrameCopy&) = delete;

private:
    void gather(const Rect& area)
    {
        if (m_changed.isEmpty()) {
            m_changed = area;
            return;
        }
        m_changed = Rect{std::min(m_changed.left, area.left), std::min(m_changed.top, area.top),
                         std::max(m_changed.right, area.right), std::max(m_changed.bottom, area.bottom)};
    }

    // The rows written so far, across the surface's width, as one frame.
    void keep(const Surface& shown, const Rect& written)
    {
        const size_t stride = shown.stride();
        const int32_t top = std::max(written.top, 0);
        const int32_t bottom = std::min(written.bottom, shown.height());
        if (top >= bottom)
            return;
        m_frame.resize(stride * size_t(bottom - top));
        std::memcpy(m_frame.data(), shown.row(top), stride * size_t(bottom - top) * sizeof(Pixel));
    }

    Surface& m_surface;
    Rect m_changed;
    std::vector<Pixel> m_frame;
};

// How a benchmark watches the control's surface.
enum class Watch { None, EveryPass, Sampled };

// A change that cannot repeat itself (a switch, a scroll) against the replay
// of the pixels it writes: `change` then present() timed, `undo` then
// present() untimed before each, so that no put-off work of one crosses
// into another's span; watched meanwhile as `watch` says. The replay records
// the change first, watched the same way: with FrameCopy's sampler each frame
// is replayed, every pixel that frame changed once (what showing the same
// frames takes at least); otherwise every pixel the change wrote, once.
template <typename Change, typename Undo>
void runPresented(benchmark::State& state, Stacklet& control, Watch watch, Change&& change, Undo&& undo)
{
    DamageReplay replay;
    replay.record(
        control.picMenu().surface(),
        [&] {
            change();
            present(control);
        },
        watch == Watch::Sampled ? pacedFrames() : 0);
    std::variant<std::monostate, ScreenCopy, FrameCopy> window;
    if (watch == Watch::EveryPass)
        window.emplace<ScreenCopy>(control.picMenu().surface());
    if (watch == Watch::Sampled)
        window.emplace<FrameCopy>(control.picMenu().surface());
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
    state.counters["frames"] = double(replay.frames());
}

} // namespace stacklet::bench
