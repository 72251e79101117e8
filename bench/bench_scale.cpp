// The group switch and the item scroll at device scales 1 and 2, each against
// memmove of the bytes it moves, in the same run. Unwatched (no damage
// listener: the slide is planned as copies of its end state), each timed span
// ending with the surface read so that put-off repaints are paid inside it:
//
//   GroupSwitch/1to6/200x700/scale:N/vs:memmove   the whole slide from group 1 to
//                                                 group 6 and the new group's items
//   ScrollDown/10items/scale:N/vs:memmove         one click on the down arrow:
//                                                 32 band steps and the item repaint
//
// The replay moves the device pixels each run wrote, once each, so at scale 2
// it moves four times the bytes of scale 1: equal ratios mean the same speed
// per device byte.

#include "BenchMenus.h"
#include "DamageReplay.h"
#include "Presented.h"

#include "control/StackletPrivate.h"
#include "host/headless/HeadlessContainer.h"
#include "model/Menus.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace stacklet {
namespace {


std::unique_ptr<HeadlessContainer> hostAt(int32_t scale, int32_t width, int32_t height)
{
    auto host = std::make_unique<HeadlessContainer>();
    host->setDeviceScale(scale);
    host->newControl();
    host->size(width, height);
    return host;
}

void groupSwitch(benchmark::State& state, int32_t scale)
{
    auto host = hostAt(scale, 200, 700);
    Stacklet& control = *host->control();
    bench::fillMenus(control);
    host->expose();
    bench::runPresented(
        state, control, bench::Watch::None, [&] { control.setMenuCur(6); }, [&] { control.setMenuCur(1); });
    state.counters["device_bytes"] = state.counters["bytes"];
}

void scrollDown(benchmark::State& state, int32_t scale)
{
    auto host = hostAt(scale, 120, 400);
    Stacklet& control = *host->control();
    control.setMenuItemsMax(10);
    host->expose();
    const Rect arrow = privateOf(control).shownMenus().Item(1)->DownArrow().ArrowRect();
    const Point down = host->devicePoint(Point{arrow.left + 8, arrow.top + 8});
    const Point up = host->devicePoint(Point{arrow.left + 8, 24 + 8});
    bench::runPresented(
        state, control, bench::Watch::None, [&] { host->click(down); }, [&] { host->click(up); });
    state.counters["device_bytes"] = state.counters["bytes"];
}

const bool registered = [] {
    for (const int32_t scale : {1, 2}) {
        const std::string suffix = "/scale:" + std::to_string(scale) + "/vs:memmove";
        benchmark::RegisterBenchmark(("GroupSwitch/1to6/200x700" + suffix).c_str(), groupSwitch, scale)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("ScrollDown/10items" + suffix).c_str(), scrollDown, scale)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

} // namespace
} // namespace stacklet
