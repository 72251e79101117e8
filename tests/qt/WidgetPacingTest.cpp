// Paced animation in StackletWidget: a group switch or an item scroll takes
// the set duration on the screen, at most one frame per refresh, and ends
// on the very picture and events of the unpaced drawing; settings that turn
// pacing off show every step again.

#include "QtTesting.h"

#include "host/common/ControlView.h"

#include <QElapsedTimer>
#include <QScreen>
#include <QProxyStyle>
#include <QSignalSpy>

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace stacklet::qttest {
namespace {

// The times of the paint events a widget receives, from the first input on.
class PaintTimes : public QObject {
public:
    explicit PaintTimes(QWidget& widget, const QElapsedTimer& clock) : m_clock(clock)
    {
        widget.installEventFilter(this);
    }
    std::vector<qint64> times;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            times.push_back(m_clock.elapsed());
        return false;
    }

private:
    const QElapsedTimer& m_clock;
};

// A style that animates no widget, as a platform asking for no motion does.
class StillStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override
    {
        return hint == SH_Widget_Animation_Duration ? 0 : QProxyStyle::styleHint(hint, option, widget, data);
    }
};

using Click = std::pair<int, int>;

class WidgetPacing : public HostedWidget {
protected:
    void SetUp() override
    {
        HostedWidget::SetUp();
        QObject::connect(&widget, &StackletWidget::menuItemClicked,
                         [this](int menu, int item) { events.emplace_back(menu, item); });
        QObject::connect(&widget, &StackletWidget::controlPropertyChanged,
                         [this](const QString& name) { changed.push_back(name); });
        configure({3, 9, 2}, 1);
        QApplication::processEvents();
    }

    // Presses and releases at `at` on `target`, then waits until its window
    // shows the surface again; the time from the press to then.
    qint64 clickAndSettle(StackletWidget& target, QPoint at)
    {
        QSignalSpy finished(&StackletWidgetPrivate::of(target).m_pacer, &AnimationPacer::finished);
        clock.start();
        QTest::mouseClick(&target, Qt::LeftButton, {}, at);
        QApplication::processEvents();
        if (StackletWidgetPrivate::of(target).m_pacer.busy()) {
            EXPECT_TRUE(finished.wait(2000)) << "the paced animation ends";
        }
        const qint64 elapsed = clock.elapsed();
        QApplication::processEvents();
        return elapsed;
    }

    QElapsedTimer clock;
    std::vector<Click> events;
    std::vector<QString> changed;
};

TEST_F(WidgetPacing, APacedSwitchTakesTheDurationAtOneFramePerRefreshAtMost)
{
    constexpr int Duration = 200;
    const int frame = int(std::ceil(1000.0 / widget.screen()->refreshRate()));
    widget.setAnimationDuration(Duration);
    PaintTimes paints(widget, clock);
    std::vector<qint64> presents;
    QObject::connect(&StackletWidgetPrivate::of(widget).m_pacer, &AnimationPacer::framePresented,
                     [this, &presents] { presents.push_back(clock.elapsed()); });
    const qint64 elapsed = clickAndSettle(widget, headerCentre(3));

    EXPECT_EQ(menus().MenuCur(), 3);
    EXPECT_GE(elapsed, Duration - frame);
    ASSERT_GT(presents.size(), 3u) << "the slide is shown in frames";
    // The playback's clock starts at the slide's first step, after the press
    // was handled (slow in a sanitizer build): its span is measured from the
    // first frame shown, which comes one frame interval or so after that
    // step, and a busy machine may hold back the last timer by a frame.
    EXPECT_LE(presents.back() - presents.front(), Duration + frame)
        << "one frame of " << frame << " ms: " << ::testing::PrintToString(presents);
    EXPECT_LE(presents.size(), size_t(Duration / frame + 1));
    for (size_t i = 1; i < presents.size(); ++i)
        EXPECT_GE(presents[i] - presents[i - 1], frame - 1) << "present " << i << " of " << ::testing::PrintToString(presents);
    // The window paints what it is handed, and little else meanwhile.
    EXPECT_LE(paints.times.size(), presents.size() + 2);
    EXPECT_EQ(imagesDiffer(widget.grab().toImage(), widget.surfaceImage()), "");
}

TEST_F(WidgetPacing, PacedAndUnpacedEndOnTheSamePictureAndEvents)
{
    // A switch, an item scroll, a click on an item of the scrolled list, in
    // this widget paced and in another one unpaced.
    const auto run = [this](StackletWidget& target, int duration) {
        target.setAnimationDuration(duration);
        Stacklet& hosted = *target.control();
        clickAndSettle(target, centreOf(*view::headerRect(hosted, 2)));
        clickAndSettle(target, centreOf(view::arrow(hosted, view::ArrowKind::Down).rect));
        clickAndSettle(target, centreOf(view::item(hosted, 4)->hitRect));
        return std::pair(target.grab().toImage(), target.surfaceImage());
    };
    changed.clear();
    const auto [pacedShown, pacedSurface] = run(widget, 120);
    const std::vector<Click> pacedEvents = std::exchange(events, {});
    const std::vector<QString> pacedChanged = std::exchange(changed, {});

    StackletWidget other;
    ASSERT_TRUE(other.newControl(QSize(Width, Height)).ok());
    other.setColorTheme("classic");
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    Stacklet& unpaced = *other.control();
    unpaced.setMenusMax(3);
    for (const auto& [group, items] : {std::pair(1, 3), std::pair(2, 9), std::pair(3, 2)}) {
        unpaced.setMenuCur(group);
        unpaced.setMenuItemsMax(items);
    }
    unpaced.setMenuCur(1);
    unpaced.Refresh();
    QApplication::processEvents();
    QObject::connect(&other, &StackletWidget::menuItemClicked,
                     [this](int menu, int item) { events.emplace_back(menu, item); });
    QObject::connect(&other, &StackletWidget::controlPropertyChanged,
                     [this](const QString& name) { changed.push_back(name); });
    const auto [shown, surface] = run(other, 0);
    EXPECT_EQ(imagesDiffer(pacedSurface, surface), "");
    EXPECT_EQ(imagesDiffer(pacedShown, shown), "");
    EXPECT_EQ(pacedEvents, events);
    EXPECT_EQ(pacedEvents, (std::vector<Click>{{2, 4}}));
    EXPECT_EQ(pacedChanged, changed);
}

TEST_F(WidgetPacing, InputDuringAPlaybackShowsTheSurfaceAtOnceAndActsOnIt)
{
    widget.setAnimationDuration(2000);
    QSignalSpy finished(&StackletWidgetPrivate::of(widget).m_pacer, &AnimationPacer::finished);
    QTest::mouseClick(&widget, Qt::LeftButton, {}, headerCentre(2));
    // The playback itself, not only its recording: input while the slide is
    // still being recorded belongs to the same batch, and plays with it.
    ASSERT_TRUE(QTest::qWaitFor([this] { return StackletWidgetPrivate::of(widget).m_pacer.shownFrame() != nullptr; },
                                2000));
    QTest::mouseClick(&widget, Qt::LeftButton, {}, itemCentre(1));
    // The press needs its picture: once the click's calls have returned.
    QApplication::processEvents();
    EXPECT_EQ(StackletWidgetPrivate::of(widget).m_pacer.shownFrame(), nullptr);
    EXPECT_FALSE(StackletWidgetPrivate::of(widget).m_pacer.busy());
    EXPECT_EQ(events, (std::vector<Click>{{2, 1}}));
    EXPECT_EQ(imagesDiffer(widget.grab().toImage(), widget.surfaceImage()), "");
}

TEST_F(WidgetPacing, FramesHoldOnlyTheRowsThatMovedAndNoMoreThanAreShown)
{
    // Group 2's nine items, scrolled to the last by one key: several scrolls
    // in one batch, each in the band between the header stacks.
    clickAndSettle(widget, headerCentre(2));
    widget.setFocus(Qt::TabFocusReason);
    const AnimationPacer& pacer = StackletWidgetPrivate::of(widget).m_pacer;
    const size_t heldBefore = pacer.mostFrameBytes();
    QTest::keyClick(&widget, Qt::Key_End);
    ASSERT_TRUE(QTest::qWaitFor([&pacer] { return !pacer.busy(); }, 5000));
    EXPECT_GT(view::topItem(control()), 2) << "more than one scroll";
    const int32_t bandRows = Height - 3 * 18;
    const size_t frames = size_t(pacer.framesPerAnimation() - 1);
    EXPECT_LE(pacer.mostFrameBytes(), std::max(heldBefore, frames * size_t(bandRows * Width) * 4))
        << "at most the frames one animation shows, each the band alone";
}

TEST_F(WidgetPacing, SettingsThatTurnPacingOffShowTheEndAtOnce)
{
    StillStyle still;
    const std::vector<std::pair<const char*, std::function<void()>>> offs{
        {"a duration of 0", [this] { widget.setAnimationDuration(0); }},
        {"the application's switch", [this] { widget.setAnimationsEnabled(false); }},
        {"a style with no widget animation", [this, &still] { widget.setStyle(&still); }},
    };
    for (const auto& [what, turnOff] : offs) {
        widget.setAnimationDuration(200);
        widget.setAnimationsEnabled(true);
        widget.setStyle(nullptr);
        turnOff();
        EXPECT_FALSE(StackletWidgetPrivate::of(widget).m_pacer.active()) << what;
        EXPECT_EQ(StackletWidgetPrivate::of(widget).m_pacer.framesPerAnimation(), 1) << what;
        PaintTimes counter(widget, clock);
        clock.start();
        QTest::mousePress(&widget, Qt::LeftButton, {}, headerCentre(menus().MenuCur() == 1 ? 3 : 1));
        EXPECT_EQ(counter.times.size(), 0u) << what << ": nothing is painted inside the press";
        QTest::mouseRelease(&widget, Qt::LeftButton, {}, headerCentre(menus().MenuCur()));
        QApplication::processEvents();
        EXPECT_GE(counter.times.size(), 1u) << what;
        EXPECT_LE(counter.times.size(), 3u) << what << ": the end picture at once";
        EXPECT_FALSE(StackletWidgetPrivate::of(widget).m_pacer.busy()) << what;
        EXPECT_EQ(imagesDiffer(widget.grab().toImage(), widget.surfaceImage()), "") << what;
        widget.removeEventFilter(&counter);
    }
    widget.setStyle(nullptr);
}

} // namespace
} // namespace stacklet::qttest
