// What a group switch costs in a window, paced against unpaced in the same
// run (the baseline): a StackletWidget of 200 × 700 with 6 groups of 10
// items on Qt's platform of the run (offscreen in scripts/bench), switching
// between groups 1 and 6.
//
//   GroupSwitch/paced:200ms/vs:unpaced   per switch: the window's paint
//                                        events (presents) and the process's
//                                        CPU time, both ways; cpu_ratio is
//                                        paced / unpaced; paced_wall_ms is
//                                        from the press to the last frame
//
// A paced switch waits for its playback, so its wall time is the duration;
// the CPU time is what counts.

#include "BenchMenus.h"

#include "host/common/ControlView.h"
#include "host/qt/StackletWidget_p.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMouseEvent>
#include <QSignalSpy>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <memory>

namespace stacklet {
namespace {

using bench::Groups;

double processCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

class PaintCount : public QObject {
public:
    int count{0};

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == QEvent::Paint;
        return false;
    }
};

struct Window {
    explicit Window(int duration)
    {
        if (!widget.newControl(QSize(200, 700)).ok())
            std::abort();
        Stacklet& control = *widget.control();
        bench::fillMenus(control);
        widget.setAnimationDuration(duration);
        widget.show();
        control.Refresh();
        QApplication::processEvents();
        widget.installEventFilter(&paints);
    }

    // One switch to the other end, until the window shows its end; the
    // process's CPU seconds it took.
    double switchOnce()
    {
        wall.start();
        const double start = processCpuSeconds();
        Stacklet& control = *widget.control();
        const Rect header = *view::headerRect(control, control.MenuCur() == 1 ? Groups : 1);
        const QPoint at((header.left + header.right) / 2, (header.top + header.bottom) / 2);
        QSignalSpy finished(&StackletWidgetPrivate::of(widget).m_pacer, &AnimationPacer::finished);
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(widget.mapToGlobal(at)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&widget, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), QPointF(widget.mapToGlobal(at)),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&widget, &release);
        QApplication::processEvents();
        if (StackletWidgetPrivate::of(widget).m_pacer.busy())
            finished.wait(5000);
        wallMs += double(wall.elapsed());
        QApplication::processEvents();
        return processCpuSeconds() - start;
    }

    StackletWidget widget;
    QElapsedTimer wall;
    double wallMs{0};
    PaintCount paints;
};

void GroupSwitchPacedVsUnpaced(benchmark::State& state)
{
    Window paced(200);
    Window unpaced(0);
    double pacedCpu = 0;
    double unpacedCpu = 0;
    for (auto _ : state) {
        const double ours = paced.switchOnce();
        unpacedCpu += unpaced.switchOnce();
        pacedCpu += ours;
        state.SetIterationTime(ours);
    }
    const double switches = double(state.iterations());
    state.counters["paced_presents"] = double(paced.paints.count) / switches;
    state.counters["unpaced_presents"] = double(unpaced.paints.count) / switches;
    state.counters["paced_cpu_ms"] = pacedCpu / switches * 1e3;
    state.counters["unpaced_cpu_ms"] = unpacedCpu / switches * 1e3;
    state.counters["cpu_ratio"] = pacedCpu / unpacedCpu;
    state.counters["paced_wall_ms"] = paced.wallMs / switches;
}
BENCHMARK(GroupSwitchPacedVsUnpaced)->Name("GroupSwitch/paced:200ms/vs:unpaced")->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace stacklet

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
