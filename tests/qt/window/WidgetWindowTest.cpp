// StackletWidget in a real window on an X server: what reaches the screen
// for a click held 0, 10, 100 or 400 ms, a key, motion turned off, the
// pointer leaving, the wheel, and the tool tip. Each frame read back from the
// server must be a picture the control's drawing passes through (a pass of
// the slide, another drawing step, or the end), and the paced slide must be
// shown whole.

#include "../QtTesting.h"
#include "WindowFrames.h"

#include "host/common/ControlView.h"

#include <QHelpEvent>
#include <QProxyStyle>
#include <QScreen>
#include <QToolTip>
#include <QWheelEvent>

#include <cmath>
#include <optional>
#include <string>

namespace stacklet::qttest {
namespace {

// Sets input on a real widget against the same input on a headless control of the same size and
// groups, and compares the two picture by picture. A slide test takes its target point while the
// layout is at rest, starts the clock, puts a ScreenFrames recorder on the widget, sends the input
// and settles before it judges the frames. The recorder sees only repaints that run while it
// exists, so earlier drawing has to be finished first and the slide has to end before the recorder
// goes. Widget, clock and click list belong to the fixture and outlive the recorders, which hold
// references to the first two.
constexpr QSize WindowSize(120, 300);
// Milliseconds. The click test derives its lower bound for the last frame from this, 200 - 20 =
// 180.
constexpr int Duration = 200;

// Whole pixels, since mouse input needs integer positions: edges 10 and 35 give 22.
QPoint centre(const Rect& rect)
{
    return QPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

// A style that animates no widget, as a platform asking for no motion does.
class StillStyle : public QProxyStyle {
public:
    // Only the duration hint changes. The other hints go on to the proxied style, so the pixels
    // can still be compared with those drawn before this style was set.
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override
    {
        return hint == SH_Widget_Animation_Duration ? 0 : QProxyStyle::styleHint(hint, option, widget, data);
    }
};

// Each test starts with group 1 current, nothing moving and the click list connected.
class WidgetWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Skipping here also keeps the test's body from running, so no test has to ask for the
        // platform itself.
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X server (QT_QPA_PLATFORM=xcb): the ctest test qt_widget_in_x_window";
        widget.move(40, 40);
        widget.setColorTheme("classic");
        ASSERT_TRUE(widget.newControl(WindowSize).ok());
        widget.setAnimationDuration(Duration);
        fillGroups(*widget.control());
        widget.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
        // Connected after the groups are filled, so the list holds only what the tests' own input
        // raises.
        QObject::connect(&widget, &StackletWidget::menuItemClicked,
                         [this](int group, int item) { clicks.emplace_back(group, item); });
        settle();
    }

    // Runs queued events first, so that input just sent can set the pacer going before it is asked
    // whether it is busy. The last wait gives the closing repaint time to reach the server. A
    // timeout fails the test but returns only from here; the caller goes on.
    void settle()
    {
        QApplication::processEvents();
        const AnimationPacer& pacer = StackletWidgetPrivate::of(widget).m_pacer;
        ASSERT_TRUE(QTest::qWaitFor([&pacer] { return !pacer.busy(); }, 5000)) << "the window catches up";
        QTest::qWait(30);
    }

    Stacklet& control() { return *widget.control(); }
    // Reads the layout as it is now, so ask again after a group switch instead of keeping the
    // point. The group must exist, 1 to 4 here, because the result is dereferenced unchecked.
    QPoint headerCentre(int group) { return centre(*view::headerRect(control(), group)); }

    // The states the same input goes through on a headless control showing
    // group `from`, drawn with captions as `text` says (the widget's by default).
    DrawnStates expected(int from, const std::function<void(HeadlessContainer&)>& act,
                         std::optional<TextRendering> text = std::nullopt)
    {
        // Runs before recording starts. The switch to `from` is therefore not among the states,
        // and `start` is the picture with that group current.
        const auto prepare = [from](Stacklet& headless) {
            fillGroups(headless);
            headless.setMenuCur(from);
        };
        return drawnStates(WindowSize, text.value_or(widget.textRendering()), prepare, act);
    }

    // Every frame is one of `drawn`'s states, or the widget's own last picture.
    void expectFramesDrawn(const ScreenFrames& frames, const DrawnStates& drawn, const std::string& what)
    {
        // Taken at the time of the call, so settle first; in mid-slide this would be a passing
        // picture and the check of the last frame would mean little.
        const QImage last = widget.grab().toImage();
        for (size_t i = 0; i < frames.frames.size(); ++i) {
            const QImage& frame = frames.frames[i].image;
            EXPECT_TRUE(drawn.holds(frame) || frame == last)
                << what << ": frame " << i + 1 << " of " << frames.frames.size() << " at "
                << frames.frames[i].atMs << " ms is no picture the drawing passes through";
        }
        ASSERT_FALSE(frames.frames.empty()) << what;
        EXPECT_EQ(imagesDiffer(frames.frames.back().image, last), "") << what << ": the window ends on its picture";
    }

    // Frames a paced animation of the duration is shown in at the screen's rate, its end included.
    int pacedFrames() const
    {
        // Callers ask for three quarters of this in integer arithmetic: if the pacer says 12, at
        // least 9 differing frames must have been seen.
        return StackletWidgetPrivate::of(widget).m_pacer.framesPerAnimation();
    }

    StackletWidget widget;
    // Start it before a recorder can see a repaint: each frame's time is read from it.
    QElapsedTimer clock;
    std::vector<std::pair<int, int>> clicks;
};

TEST_F(WidgetWindow, AHeaderClickOfAnyLengthPlaysTheWholeSlide)
{
    // 400 ms is twice the slide's duration and 10 ms a small part of it; with 0 no wait separates
    // press and release.
    for (const int held : {0, 10, 100, 400}) {
        const std::string what = "a click held " + std::to_string(held) + " ms";
        // Makes every round a real switch: from group 1 the targets run 3, 1, 3, 1.
        const int target = control().MenuCur() == 1 ? 3 : 1;
        const QPoint at = headerCentre(target);
        const int from = control().MenuCur();
        // Replayed before the widget is clicked, while `from` and `at` still describe its layout.
        // The headless control has the same size and groups, so the same point hits the same
        // header.
        const DrawnStates drawn = expected(from, [&](HeadlessContainer& host) { host.click(Point{at.x(), at.y()}); });
        // Any repaint this causes is over before the recorder is installed and so cannot count as
        // a frame of the slide.
        widget.control()->Refresh();
        settle();
        clock.start();
        ScreenFrames frames(widget, clock);
        QTest::mousePress(&widget, Qt::LeftButton, {}, at);
        if (held > 0)
            QTest::qWait(held);
        QTest::mouseRelease(&widget, Qt::LeftButton, {}, at);
        settle();
        EXPECT_EQ(control().MenuCur(), target) << what;
        expectFramesDrawn(frames, drawn, what);
        // Every frame but a quarter lost to a loaded machine, the last at the end.
        EXPECT_GE(int(frames.frames.size()), pacedFrames() * 3 / 4) << what;
        // A frame is kept only when it differs from the one before, so the last one's time is when
        // the end picture first appeared, not when the last repaint ran.
        EXPECT_GE(frames.frames.back().atMs, Duration - 20) << what << ": the slide takes its duration";
        EXPECT_TRUE(drawn.holds(frames.frames.back().image) || held == 0) << what;
    }
}

TEST_F(WidgetWindow, AKeyPlaysTheWholeSlideAndNoFrameShowsItsEndEarly)
{
    // Focus is given and settled ahead of the recorder, so that a repaint for it is not taken for
    // part of the slide.
    widget.setFocus(Qt::OtherFocusReason);
    settle();
    const DrawnStates drawn = expected(1, [](HeadlessContainer& host) { host.key(NavigationKey::NextGroup); });
    clock.start();
    ScreenFrames frames(widget, clock);
    QTest::keyClick(&widget, Qt::Key_PageDown, Qt::ControlModifier);
    settle();
    EXPECT_EQ(control().MenuCur(), 2);
    expectFramesDrawn(frames, drawn, "Ctrl+Page Down");
    EXPECT_GE(int(frames.frames.size()), pacedFrames() * 3 / 4);
}

TEST_F(WidgetWindow, AHeaderPressDuringASlideGoesOnFromTheFrameShown)
{
    // Long enough that the second click, 150 ms later, comes about a quarter of the way through
    // the first slide.
    widget.setAnimationDuration(600);
    QTest::mouseClick(&widget, Qt::LeftButton, {}, headerCentre(4));
    QTest::qWait(150);
    clock.start();
    // Installed only now: the frames judged below are those from the second click on.
    ScreenFrames frames(widget, clock);
    QTest::mouseClick(&widget, Qt::LeftButton, {}, headerCentre(2));
    settle();
    EXPECT_EQ(control().MenuCur(), 2);
    // Replays from group 4 at rest, while the widget sets out from a half-finished slide. The
    // passing pictures may differ, so only the last frame is compared with these states. The
    // header is looked up inside the replay because its place depends on the headless control's
    // own layout.
    const DrawnStates second = expected(4, [](HeadlessContainer& host) {
        const Rect header = *view::headerRect(*host.control(), 2);
        host.click(Point{(header.left + header.right) / 2, (header.top + header.bottom) / 2});
    });
    // The switch to 4 had not ended on the screen: its end is never shown.
    const DrawnStates first = expected(1, [](HeadlessContainer& host) { host.control()->setMenuCur(4); });
    for (size_t i = 0; i < frames.frames.size(); ++i)
        EXPECT_NE(pictureHash(frames.frames[i].image), first.end) << "frame " << i + 1 << " is the first switch's end";
    ASSERT_FALSE(frames.frames.empty());
    EXPECT_TRUE(second.holds(frames.frames.back().image));
    EXPECT_GE(int(frames.frames.size()), pacedFrames() * 3 / 4);
}

TEST_F(WidgetWindow, ReducedMotionShowsTheEndAtOnceWithThePacedPixelsAndEvents)
{
    // One measured run, from group 1 at rest. The item's rectangle is read after the header click,
    // so it is group 2's first item, and it is clicked without settling, while a paced slide may
    // still be running. The count and picture are returned because the recorder ends with the
    // lambda.
    const auto clickRun = [this] {
        clicks.clear();
        clock.start();
        ScreenFrames frames(widget, clock);
        QTest::mouseClick(&widget, Qt::LeftButton, {}, headerCentre(2));
        const Rect item = view::item(control(), 1)->hitRect;
        QTest::mouseClick(&widget, Qt::LeftButton, {}, centre(item));
        settle();
        return std::pair(frames.frames.size(), widget.grab().toImage());
    };
    const auto [pacedFrameCount, pacedEnd] = clickRun();
    // A copy, since each later run clears `clicks`.
    const auto pacedClicks = clicks;
    EXPECT_GE(int(pacedFrameCount), pacedFrames() * 3 / 4);

    // setStyle does not take ownership, so this must outlive its use; each round ends by setting
    // the style back to null.
    StillStyle still;
    const std::vector<std::pair<const char*, std::function<void()>>> offs{
        {"animations off", [this] { widget.setAnimationsEnabled(false); }},
        {"a duration of 0", [this] { widget.setAnimationDuration(0); }},
        {"a style with no widget animation", [this, &still] { widget.setStyle(&still); }},
    };
    for (const auto& [what, turnOff] : offs) {
        // Returns to group 1 with motion still on, so each run starts where the paced one did.
        QTest::mouseClick(&widget, Qt::LeftButton, {}, headerCentre(1));
        settle();
        turnOff();
        const auto [count, end] = clickRun();
        EXPECT_LE(count, 3u) << what << ": no motion";
        EXPECT_EQ(imagesDiffer(end, pacedEnd), "") << what;
        EXPECT_EQ(clicks, pacedClicks) << what;
        // All three settings are put back whichever was changed, so each round tests one cause
        // alone.
        widget.setAnimationsEnabled(true);
        widget.setAnimationDuration(Duration);
        widget.setStyle(nullptr);
    }
}

TEST_F(WidgetWindow, TheHoverBorderGoesWhenThePointerLeavesTheWindow)
{
    const Rect item = view::item(control(), 1)->hitRect;
    // Moves the server's pointer instead of sending an event. The widget hears of it later, hence
    // the wait for the item's state.
    QCursor::setPos(widget.mapToGlobal(centre(item)));
    ASSERT_TRUE(QTest::qWaitFor([this] { return privateOf(control()).shownMenus().Item(1)->MenuItemItem(1)->State() == 1; }, 2000))
        << "the border is up under the pointer";
    settle();
    const QImage hovered = widget.grab().toImage();
    // 120 + 50 = 170, which is 50 pixels beyond the right edge.
    QCursor::setPos(widget.mapToGlobal(QPoint(WindowSize.width() + 50, 10)));
    ASSERT_TRUE(QTest::qWaitFor([this] { return privateOf(control()).shownMenus().Item(1)->MenuItemItem(1)->State() == 0; }, 2000))
        << "leaving the window moves the control's mouse outside";
    settle();
    // With no input the replay yields just the resting picture of group 1.
    const DrawnStates still = expected(1, [](HeadlessContainer&) {});
    const QImage shown = widget.screen()->grabWindow(widget.winId()).toImage();
    EXPECT_NE(shown, hovered);
    EXPECT_EQ(pictureHash(shown), still.start) << "the picture without the border";
}

TEST_F(WidgetWindow, AWheelNotchScrollsOneItemAsTheArrowDoes)
{
    // Group 2 has nine items, more than fit, so the down arrow is up.
    QTest::mouseClick(&widget, Qt::LeftButton, {}, headerCentre(2));
    settle();
    const Rect down = view::arrow(control(), view::ArrowKind::Down).rect;
    ASSERT_TRUE(view::arrow(control(), view::ArrowKind::Down).displayed);
    const QPoint over = centre(view::item(control(), 1)->hitRect);
    // A delta of 120 is one notch, negative towards the user. sendEvent delivers at once, so the
    // accepted flag can be returned straight away.
    const auto wheel = [this, over](int delta, Qt::ScrollPhase phase = Qt::NoScrollPhase) {
        QWheelEvent event(QPointF(over), QPointF(widget.mapToGlobal(over)), QPoint(0, delta), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, phase, false);
        QApplication::sendEvent(&widget, &event);
        return event.isAccepted();
    };
    const DrawnStates byArrow = expected(2, [down](HeadlessContainer& host) {
        host.click(Point{(down.left + down.right) / 2, (down.top + down.bottom) / 2});
    });
    clock.start();
    ScreenFrames frames(widget, clock);
    EXPECT_TRUE(wheel(-120));
    settle();
    EXPECT_EQ(view::topItem(control()), 2) << "one notch, one item";
    EXPECT_TRUE(clicks.empty()) << "no event";
    expectFramesDrawn(frames, byArrow, "a notch towards the user");
    EXPECT_EQ(pictureHash(widget.grab().toImage()), byArrow.end) << "the arrow click's pixels";
    EXPECT_GE(int(frames.frames.size()), pacedFrames() * 3 / 4) << "the scroll's animation";

    // A touchpad's fractions make a notch only when whole; back up goes the other way.
    for (int i = 0; i < 3; ++i)
        wheel(30, i == 0 ? Qt::ScrollBegin : Qt::ScrollUpdate);
    settle();
    // 3 × 30 = 90 falls short of 120; the next 30 completes the notch and takes the top item from
    // 2 back to 1.
    EXPECT_EQ(view::topItem(control()), 2) << "three quarters of a notch";
    wheel(30, Qt::ScrollUpdate);
    settle();
    EXPECT_EQ(view::topItem(control()), 1);

    // No arrow, no scroll: group 3 fits.
    QTest::mouseClick(&widget, Qt::LeftButton, {}, headerCentre(3));
    settle();
    const QImage before = widget.grab().toImage();
    EXPECT_FALSE(wheel(-120)) << "a turn that scrolls nothing goes on to the parent";
    EXPECT_FALSE(wheel(120));
    settle();
    EXPECT_EQ(imagesDiffer(widget.grab().toImage(), before), "");
    EXPECT_TRUE(clicks.empty());
}

TEST_F(WidgetWindow, TheToolTipTextIsTheWidgetsToolTip)
{
    widget.setToolTipText(QStringLiteral("Pick a place"));
    EXPECT_EQ(widget.toolTip(), QStringLiteral("Pick a place"));
    const QPoint at = headerCentre(1);
    // Sent directly, so the test need not rest the pointer and wait for the tip's delay.
    QHelpEvent help(QEvent::ToolTip, at, widget.mapToGlobal(at));
    QApplication::sendEvent(&widget, &help);
    ASSERT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 2000));
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Pick a place"));
    // The tip is shared by the whole application and would otherwise stay up into the next test.
    QToolTip::hideText();
    // Late-bound, as a form or the designer sets it.
    EXPECT_TRUE(putProperty(widget.dispatch(), "ToolTipText", Variant(std::string("Other"))) == DispStatus::Ok);
    EXPECT_EQ(widget.toolTip(), QStringLiteral("Other"));
}

TEST_F(WidgetWindow, CaptionsAreSmoothAsQtsOwnTextAtOneTimesTheScale)
{
    // The replay is 120 × 300 pixels, so its hash can match the server's picture only at a scale
    // of 1.
    ASSERT_EQ(widget.deviceScale(), 1);
    EXPECT_EQ(widget.textRendering(), TextRendering::Smooth) << "Qt draws text smooth on this server";
    const uint64_t shown = pictureHash(widget.screen()->grabWindow(widget.winId()).toImage());
    const auto nothing = [](HeadlessContainer&) {};
    EXPECT_EQ(shown, expected(1, nothing, TextRendering::Smooth).start) << "the smooth captions";
    // Shows that the hash tells the two renderings apart, which gives the match above its meaning.
    EXPECT_NE(shown, expected(1, nothing, TextRendering::Monochrome).start) << "not the two-level ones";
}

} // namespace
} // namespace stacklet::qttest
