// The keyboard of StackletWidget: keys give the events and pixels of the
// mouse gestures they stand for, and the focus indicator shows only after
// keyboard use and goes without leaving a pixel behind.

#include "QtTesting.h"

#include "host/common/ControlView.h"
#include "host/qt/QtConversions.h"

#include <QLineEdit>
#include <QVBoxLayout>

#include <utility>
#include <vector>

namespace stacklet::qttest {
namespace {

using Click = std::pair<int, int>;

// A shown widget with groups Mail (3 items), Notes (9, more than fit) and
// Calendar (2), group 1 current; its clicks and property changes kept.
struct Hosted {
    explicit Hosted(QWidget* parent = nullptr) : widget(parent)
    {
        EXPECT_TRUE(widget.newControl(QSize(60, 260)).ok());
        Stacklet& control = *widget.control();
        control.setMenusMax(3);
        const std::pair<const char*, int> groups[] = {{"Mail", 3}, {"Notes", 9}, {"Calendar", 2}};
        for (int g = 0; g < 3; ++g) {
            control.setMenuCur(g + 1);
            control.setMenuCaption(groups[g].first);
            control.setMenuItemsMax(groups[g].second);
        }
        control.setMenuCur(1);
        control.Refresh();
        widget.setAnimationDuration(0);
        QObject::connect(&widget, &StackletWidget::menuItemClicked,
                         [this](int menu, int item) { clicks.emplace_back(menu, item); });
        QObject::connect(&widget, &StackletWidget::controlPropertyChanged,
                         [this](const QString& name) { changed.push_back(name); });
    }
    [[nodiscard]] Stacklet& control() const { return *widget.control(); }
    void click(const Rect& rect) { QTest::mouseClick(&widget, Qt::LeftButton, {}, centreOf(rect)); }

    StackletWidget widget;
    std::vector<Click> clicks;
    std::vector<QString> changed;
};

void show(QWidget& window)
{
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
}

TEST(WidgetKeyboard, KeysGiveTheEventsAndPixelsOfTheMouseGestures)
{
    Hosted keys;
    Hosted mouse;
    show(keys.widget);
    show(mouse.widget);
    keys.widget.setFocus(Qt::OtherFocusReason);
    keys.changed.clear();
    mouse.changed.clear();

    // To Notes, to its last item (scrolling it into view), click it, back to
    // the first item, click that, then to Calendar by its letter.
    QTest::keyClick(&keys.widget, Qt::Key_PageDown, Qt::ControlModifier);
    QTest::keyClick(&keys.widget, Qt::Key_End);
    QTest::keyClick(&keys.widget, Qt::Key_Return);
    QTest::keyClick(&keys.widget, Qt::Key_Home);
    QTest::keyClick(&keys.widget, Qt::Key_Space);
    QTest::keyClick(&keys.widget, Qt::Key_C);

    mouse.click(*view::headerRect(mouse.control(), 2));
    int scrolls = 0;
    while (!view::item(mouse.control(), 9)->wholly && ++scrolls < 9)
        mouse.click(view::arrow(mouse.control(), view::ArrowKind::Down).rect);
    mouse.click(view::item(mouse.control(), 9)->hitRect);
    while (view::topItem(mouse.control()) > 1 && ++scrolls < 20)
        mouse.click(view::arrow(mouse.control(), view::ArrowKind::Up).rect);
    mouse.click(view::item(mouse.control(), 1)->hitRect);
    mouse.click(*view::headerRect(mouse.control(), 3));

    EXPECT_GT(scrolls, 1);
    EXPECT_EQ(keys.clicks, (std::vector<Click>{{2, 9}, {2, 1}}));
    EXPECT_EQ(keys.clicks, mouse.clicks);
    EXPECT_EQ(keys.changed, mouse.changed);
    EXPECT_EQ(privateOf(keys.control()).shownMenus().MenuCur(), 3);
    EXPECT_EQ(imagesDiffer(keys.widget.surfaceImage(), mouse.widget.surfaceImage()), "");
}

// Item areas where an arrow shows but no item fits whole: each key returns
// after its few clicks (these froze the window before) and leaves the
// focused item as far up as scrolling brings it.
TEST(WidgetKeyboard, KeysInAnItemAreaLowerThanAnItemEnd)
{
    for (const auto& [size, groups] : {std::pair{QSize(58, 52), 1}, std::pair{QSize(120, 78), 2}}) {
        StackletWidget widget;
        ASSERT_TRUE(widget.newControl(size).ok());
        widget.setAnimationDuration(0);
        Stacklet& control = *widget.control();
        control.setMenusMax(groups);
        control.setMenuItemsMax(6);
        control.Refresh();
        show(widget);
        widget.setFocus(Qt::OtherFocusReason);
        for (const Qt::Key key : {Qt::Key_End, Qt::Key_Up, Qt::Key_Down, Qt::Key_Home, Qt::Key_Space})
            QTest::keyClick(&widget, key);
        QTest::keyClick(&widget, Qt::Key_End);
        EXPECT_EQ(view::topItem(control), 6) << size.width() << "x" << size.height();
    }
}

TEST(WidgetKeyboard, TheIndicatorShowsAfterTabNotAfterAClickAndLeavesNoPixel)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* edit = new QLineEdit(&window);
    layout->addWidget(edit);
    Hosted hosted(&window);
    layout->addWidget(&hosted.widget);
    show(window);
    edit->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    StackletWidget& widget = hosted.widget;
    const QImage surface = widget.surfaceImage();
    const Rect item1 = view::item(hosted.control(), 1)->hitRect;

    QTest::keyClick(edit, Qt::Key_Tab);
    ASSERT_TRUE(widget.hasFocus());
    QApplication::processEvents();
    EXPECT_TRUE(StackletWidgetPrivate::of(widget).m_keyboard.indicatorShown());
    const QImage tabbed = widget.grab().toImage();
    EXPECT_NE(imagesDiffer(tabbed, surface), "") << "the indicator is drawn";
    // Only on the outline of the focused item's hit area.
    const QRect outline = toQRect(item1);
    for (int y = 0; y < surface.height(); ++y)
        for (int x = 0; x < surface.width(); ++x) {
            const bool onOutline = outline.contains(x, y) && !outline.adjusted(1, 1, -1, -1).contains(x, y);
            if (!onOutline && tabbed.pixel(x, y) != surface.pixel(x, y))
                ADD_FAILURE() << "pixel " << x << ", " << y << " changed off the outline";
        }
    EXPECT_EQ(imagesDiffer(widget.surfaceImage(), surface), "") << "the control's pixels are untouched";

    // Down moves it; leaving removes it without a trace.
    QTest::keyClick(&widget, Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(StackletWidgetPrivate::of(widget).m_keyboard.focusedItem(), 2);
    QTest::keyClick(&widget, Qt::Key_Tab, Qt::ShiftModifier);
    QApplication::processEvents();
    EXPECT_FALSE(widget.hasFocus());
    EXPECT_EQ(imagesDiffer(widget.grab().toImage(), widget.surfaceImage()), "");

    // A click gives the focus with no indicator.
    QTest::mouseClick(&widget, Qt::LeftButton, {}, QPoint(2, widget.height() - 2));
    QApplication::processEvents();
    EXPECT_TRUE(widget.hasFocus());
    EXPECT_FALSE(StackletWidgetPrivate::of(widget).m_keyboard.indicatorShown());
    EXPECT_EQ(imagesDiffer(widget.grab().toImage(), widget.surfaceImage()), "");
}

} // namespace
} // namespace stacklet::qttest
