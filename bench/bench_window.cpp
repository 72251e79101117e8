// What a group switch costs in a real window on an X server, against Qt's
// QToolBox switching a page in the same run (the baseline): a StackletWidget
// of 200 × 700 with 6 groups of 10 items, paced over 200 ms, switching
// between groups 1 and 6, and a QToolBox of 6 pages of 10 icon buttons of
// the same size switching between its first and last page.
//
//   WindowSwitch/paced:200ms/200x700/vs:QToolBox
//       ours_ns, baseline_ns  the process's CPU time per switch, from the
//                             press until the window shows the end (the
//                             toolbox: until it has painted its new page);
//                             ratio = ours / baseline, the goal ≤ 2
//       frames                the window's repaints per switch
//       held_kib              the most frame memory the pacer held
//       end_as_unpaced        1 when the paced switch ends on the pixels
//                             and events of an unpaced one
//
// Needs an X server: run it under Xvfb (xvfb-run -a bench_window). Without
// DISPLAY it says so and measures nothing. The wall time of a paced switch is
// its duration; the CPU time is what counts.

#include "BenchMenus.h"
#include "PairedRun.h"

#include "host/common/ControlView.h"
#include "host/qt/StackletWidget_p.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>
#include <QToolBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <utility>
#include <vector>

namespace stacklet {
namespace {

using bench::Groups;
using bench::Items;
constexpr QSize WindowSize(200, 700);

double processCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

class RepaintCount : public QObject {
public:
    explicit RepaintCount(QWidget& widget) { widget.installEventFilter(this); }
    int count{0};

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == QEvent::UpdateRequest;
        return false;
    }
};

struct MenuWindow {
    explicit MenuWindow(int duration, QPoint place)
    {
        if (!widget.newControl(WindowSize).ok())
            std::abort();
        widget.setColorTheme("classic");
        Stacklet& control = *widget.control();
        bench::fillMenus(control);
        widget.setAnimationDuration(duration);
        widget.move(place);
        widget.show();
        if (!QTest::qWaitForWindowExposed(&widget))
            std::abort();
        control.Refresh();
        settle();
        QObject::connect(&widget, &StackletWidget::menuItemClicked,
                         [this](int group, int item) { clicks.emplace_back(group, item); });
    }

    void settle()
    {
        const AnimationPacer& pacer = StackletWidgetPrivate::of(widget).m_pacer;
        QApplication::processEvents();
        if (!QTest::qWaitFor([&pacer] { return !pacer.busy(); }, 5000))
            std::abort();
        QApplication::processEvents();
    }

    void click(QPoint at)
    {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(widget.mapToGlobal(at)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&widget, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), QPointF(widget.mapToGlobal(at)), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&widget, &release);
    }

    // One switch to the other end, until the window shows its end.
    void switchOnce()
    {
        Stacklet& control = *widget.control();
        const Rect header = *view::headerRect(control, control.MenuCur() == 1 ? Groups : 1);
        click(QPoint((header.left + header.right) / 2, (header.top + header.bottom) / 2));
        settle();
    }

    StackletWidget widget;
    std::vector<std::pair<int, int>> clicks;
};

class ToolBoxWindow {
public:
    explicit ToolBoxWindow(QPoint place)
    {
        QPixmap icon(32, 32);
        icon.fill(Qt::white);
        for (int g = 1; g <= Groups; ++g) {
            auto* page = new QWidget;
            auto* layout = new QVBoxLayout(page);
            for (int i = 1; i <= Items; ++i) {
                auto* button = new QToolButton;
                button->setIcon(QIcon(icon));
                button->setIconSize(QSize(32, 32));
                button->setText(QString("Item%1").arg(i));
                button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
                layout->addWidget(button);
            }
            m_toolBox.addItem(page, QString("Group %1").arg(g));
        }
        m_toolBox.resize(WindowSize);
        m_toolBox.move(place);
        m_toolBox.show();
        if (!QTest::qWaitForWindowExposed(&m_toolBox))
            std::abort();
        QApplication::processEvents();
    }

    // One page switch to the other end, until the window has painted it.
    void switchOnce()
    {
        const int before = m_repaints.count;
        m_toolBox.setCurrentIndex(m_toolBox.currentIndex() == 0 ? Groups - 1 : 0);
        if (!QTest::qWaitFor([&] { return m_repaints.count > before; }, 5000))
            std::abort();
        QApplication::processEvents();
    }

private:
    QToolBox m_toolBox;
    RepaintCount m_repaints{m_toolBox};
};

void WindowSwitchPacedVsToolBox(benchmark::State& state)
{
    MenuWindow paced(200, QPoint(20, 20));
    ToolBoxWindow toolBox(QPoint(240, 20));
    RepaintCount repaints(paced.widget);
    double ours = 0;
    double baseline = 0;
    size_t heldBytes = 0;
    for (auto _ : state) {
        const double start = processCpuSeconds();
        paced.switchOnce();
        const double middle = processCpuSeconds();
        toolBox.switchOnce();
        const double end = processCpuSeconds();
        ours += middle - start;
        baseline += end - middle;
        heldBytes = std::max(heldBytes, StackletWidgetPrivate::of(paced.widget).m_pacer.mostFrameBytes());
        state.SetIterationTime(middle - start);
    }
    bench::reportPaired(state, 1, ours, baseline);
    state.counters["frames"] = double(repaints.count) / double(state.iterations());
    state.counters["held_kib"] = double(heldBytes) / 1024;

    // The same switches unpaced, in a window of their own: the same end.
    MenuWindow unpaced(0, QPoint(460, 20));
    if (paced.widget.control()->MenuCur() != 1)
        paced.switchOnce();
    paced.clicks.clear();
    bool same = true;
    for (int i = 0; i < 2; ++i) {
        paced.switchOnce();
        unpaced.switchOnce();
        same = same && paced.widget.grab().toImage() == unpaced.widget.grab().toImage() &&
               paced.widget.surfaceImage() == unpaced.widget.surfaceImage();
    }
    state.counters["end_as_unpaced"] = same && paced.clicks == unpaced.clicks ? 1 : 0;
}
BENCHMARK(WindowSwitchPacedVsToolBox)
    ->Name("WindowSwitch/paced:200ms/200x700/vs:QToolBox")
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace stacklet

int main(int argc, char** argv)
{
    // A real window: Qt's X platform, whatever the environment chose.
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "bench_window needs an X server: run it under xvfb-run -a\n");
        return 0;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
