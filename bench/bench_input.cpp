// Mouse handling against its least possible work, each in the same run.
// Every timed span ends with the surface read, as a window's paint reads it,
// so put-off repaints are paid inside it; "watched" runs have a damage
// listener copying each change to a screen buffer, as the Qt widget repaints
// each one.
//
//   MouseMove/10items/nochange/vs:hittests   a move within one item of a group of 10:
//                                            every item and both arrows are visited,
//                                            nothing is drawn; the baseline is the
//                                            same 12 point-in-rectangle tests
//   MouseMove/10items/border/vs:drawedge     a move from one item to the next: one
//                                            border erased, one raised; the baseline
//                                            is the 12 tests plus the raised edge drawn
//                                            once and the ring erased once
//   ScrollDown/10items/watched/vs:memmove    one click on the down arrow: 32 band
//                                            steps and the item repaint, watched as
//                                            the Qt widget watches (bench::FrameCopy:
//                                            the frames of a 200 ms scroll at 60 Hz
//                                            kept, the passes between planned); the
//                                            baseline replays each frame's changed
//                                            pixels once per frame
//   ScrollDown/10items/every_pass/vs:memmove the same with a listener that copies
//                                            every pass (bench::ScreenCopy): all 32
//                                            steps drawn; the baseline replays every
//                                            pixel written, once
//   ScrollDown/10items/unwatched/vs:memmove  the same with no listener: the steps
//                                            planned as copies of the end state

#include "DamageReplay.h"
#include "PairedRun.h"
#include "Presented.h"

#include "control/StackletPrivate.h"
#include "host/headless/HeadlessContainer.h"
#include "model/Menus.h"
#include "stacklet/platform/Gdi.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <utility>
#include <vector>

namespace stacklet {
namespace {

using bench::present;
using bench::runPaired;

// One group of 10 items on 120 × 400: six fit, the down arrow shows.
std::unique_ptr<HeadlessContainer> groupOf10()
{
    auto host = std::make_unique<HeadlessContainer>();
    host->newControl();
    host->size(120, 400);
    host->control()->setMenuItemsMax(10);
    host->expose();
    return host;
}

Point itemCentre(int item)
{
    return {60, 64 * item - 32 + 16};
}

// The hit rectangles a move is tested against: every item's and both arrows'.
std::vector<Rect> hitRects(Stacklet& control)
{
    const Shelf& group = *privateOf(control).shownMenus().Item(1);
    std::vector<Rect> rects;
    for (const auto& item : group.menuItems().Items())
        rects.push_back(item->HitRect());
    rects.push_back(group.UpArrow().ArrowRect());
    rects.push_back(group.DownArrow().ArrowRect());
    return rects;
}

int hitTests(const std::vector<Rect>& rects, Point at)
{
    int hits = 0;
    for (const Rect& rect : rects)
        hits += PtInRect(rect, at) ? 1 : 0;
    return hits;
}

void moveWithoutChange(benchmark::State& state)
{
    auto host = groupOf10();
    PictureBox& surface = host->control()->picMenu();
    const Point at = itemCentre(2);
    surface.fireMouseMove(0, 0, float(at.x), float(at.y));
    const std::vector<Rect> rects = hitRects(*host->control());
    runPaired(
        state, 64,
        [&] {
            surface.fireMouseMove(0, 0, float(at.x), float(at.y + 1));
            present(*host->control());
        },
        [&] { benchmark::DoNotOptimize(hitTests(rects, at)); });
}

void moveWithBorderChange(benchmark::State& state)
{
    auto host = groupOf10();
    Stacklet& control = *host->control();
    PictureBox& surface = control.picMenu();
    const std::vector<Rect> rects = hitRects(control);
    const Rect ring = privateOf(control).shownMenus().Item(1)->MenuItemItem(2)->BorderRect();
    const Point a = itemCentre(2);
    const Point b = itemCentre(3);
    bool onA = false;
    runPaired(
        state, 64,
        [&] {
            const Point to = onA ? b : a;
            onA = !onA;
            surface.fireMouseMove(0, 0, float(to.x), float(to.y));
            present(control);
        },
        [&] {
            benchmark::DoNotOptimize(hitTests(rects, a));
            DrawEdge(surface.hDC(), ring, BDR_RAISEDOUTER, BF_RECT);
            surface.Line(float(ring.left), float(ring.top), float(ring.right - 1), float(ring.bottom - 1),
                         SystemColor::ButtonShadow, LineStyle::Box);
        });
}

void scrollDown(benchmark::State& state, bench::Watch watch)
{
    auto host = groupOf10();
    Stacklet& control = *host->control();
    const Rect arrow = privateOf(control).shownMenus().Item(1)->DownArrow().ArrowRect();
    const Point down{arrow.left + 8, arrow.top + 8};
    const Rect upArrowPlace = Rect::fromSize(arrow.left, 24, 16, 16);
    const Point up{upArrowPlace.left + 8, upArrowPlace.top + 8};
    // Back up untimed before each click, so every measured click scrolls from the top.
    bench::runPresented(
        state, control, watch, [&] { host->click(down); }, [&] { host->click(up); });
}

const bool registered = [] {
    benchmark::RegisterBenchmark("MouseMove/10items/nochange/vs:hittests", moveWithoutChange)
        ->UseManualTime()
        ->Unit(benchmark::kNanosecond);
    benchmark::RegisterBenchmark("MouseMove/10items/border/vs:drawedge", moveWithBorderChange)
        ->UseManualTime()
        ->Unit(benchmark::kNanosecond);
    for (const auto& [name, watch] : {std::pair{"ScrollDown/10items/watched/vs:memmove", bench::Watch::Sampled},
                                      std::pair{"ScrollDown/10items/every_pass/vs:memmove", bench::Watch::EveryPass},
                                      std::pair{"ScrollDown/10items/unwatched/vs:memmove", bench::Watch::None}})
        benchmark::RegisterBenchmark(name, scrollDown, watch)->UseManualTime()->Unit(benchmark::kMicrosecond);
    return true;
}();

} // namespace
} // namespace stacklet
