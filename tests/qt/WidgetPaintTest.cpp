// What StackletWidget shows: the control's surface pixel for pixel, sized
// with the widget, and, unpaced, a group switch's end at once.

#include "QtTesting.h"

#include <QPaintEvent>

#include <set>

namespace stacklet::qttest {
namespace {

constexpr QRgb HeaderFace = 0xC0C0C0;
constexpr QRgb BackColor = 0x808080; // button shadow

// Counts the paint events a widget receives and the areas they cover.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    int count{0};
    QRegion painted;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++count;
            painted += static_cast<QPaintEvent*>(event)->region();
        }
        return false;
    }
};

class WidgetPaint : public HostedWidget {};

TEST_F(WidgetPaint, TheWidgetShowsTheSurfacePixelForPixel)
{
    configure({3, 2}, 1);
    const QImage surface = widget.surfaceImage();
    ASSERT_EQ(surface.size(), QSize(Width, Height));
    ASSERT_NE(control().picMenu().surface().stride(), size_t(Width)) << "the check needs padded rows";

    // The menu is there to see: a header face and the item area's back colour.
    const QPoint header = headerCentre(1);
    EXPECT_EQ(surface.pixel(2, header.y()) & 0xFFFFFFu, HeaderFace) << hex(surface.pixel(2, header.y()));
    const QPoint item = itemCentre(1);
    EXPECT_EQ(surface.pixel(1, item.y()) & 0xFFFFFFu, BackColor) << hex(surface.pixel(1, item.y()));

    const QImage shown = widget.grab().toImage();
    EXPECT_EQ(imagesDiffer(shown, surface), "");
}

TEST_F(WidgetPaint, ResizingTheWidgetSizesTheControlAndRepaintsIt)
{
    configure({2, 2}, 2);
    for (const QSize size : {QSize(90, 160), QSize(33, 260)}) {
        widget.resize(size);
        EXPECT_EQ(control().clientWidth(), size.width());
        EXPECT_EQ(control().clientHeight(), size.height());
        EXPECT_EQ(control().picMenu().pixelWidth(), size.width());
        EXPECT_EQ(control().picMenu().pixelHeight(), size.height());
        // Headers span the new width: the last header's bottom stack sits at the new height.
        EXPECT_EQ(menus().Item(2)->HeaderRect().right, size.width());
        const QImage surface = widget.surfaceImage();
        EXPECT_EQ(imagesDiffer(widget.grab().toImage(), surface), "") << size.width() << "x" << size.height();
    }
}

TEST_F(WidgetPaint, AHeaderPressShowsTheEndOfTheSlideOnceWhenUnpaced)
{
    widget.setAnimationDuration(0);
    configure({2, 2, 2}, 1);
    const Rect before = menus().Item(3)->HeaderRect();

    PaintCounter counter(widget);
    QTest::mousePress(&widget, Qt::LeftButton, {}, headerCentre(3));
    const int framesDuringPress = counter.count;
    QTest::mouseRelease(&widget, Qt::LeftButton, {}, headerCentre(3));
    QApplication::processEvents();

    EXPECT_EQ(menus().MenuCur(), 3);
    EXPECT_EQ(menus().PaintedMenuCur(), 3);
    // The slide runs inside the press; the widget schedules its repaint
    // through Qt, and shows the end once the press has returned.
    EXPECT_EQ(framesDuringPress, 0) << "frames during the press";
    EXPECT_GE(counter.count, 1);
    EXPECT_LE(counter.count, 2) << "the press and the release are one picture";
    const Rect after = menus().Item(3)->HeaderRect();
    EXPECT_LT(after.top, before.top) << "group 3's header moves up to the top stack";
    EXPECT_TRUE(counter.painted.contains(QRect(0, after.top, Width, before.bottom - after.top)))
        << "the band the headers slid through was shown";
    EXPECT_EQ(imagesDiffer(widget.grab().toImage(), widget.surfaceImage()), "");
}

TEST_F(WidgetPaint, AReleasedControlLeavesTheWidgetBlank)
{
    configure({1}, 1);
    widget.releaseControl();
    EXPECT_EQ(widget.control(), nullptr);
    EXPECT_TRUE(widget.surfaceImage().isNull());
    const QImage shown = widget.grab().toImage();
    const QRgb window = widget.palette().window().color().rgb() & 0xFFFFFFu;
    std::set<QRgb> colours;
    for (int y = 0; y < shown.height(); y += 7)
        for (int x = 0; x < shown.width(); x += 7)
            colours.insert(shown.pixel(x, y) & 0xFFFFFFu);
    EXPECT_EQ(colours, std::set<QRgb>{window}) << "window colour " << hex(window);
}

} // namespace
} // namespace stacklet::qttest
