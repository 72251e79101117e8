// The mouse through StackletWidget: clicks on items raise menuItemClicked with
// the group and item, header presses switch groups, the runtime's button and
// shift values, and a double click delivered as the surface reports it.

#include "QtTesting.h"

#include "host/common/qt/MouseValues.h"

#include <QCursor>
#include <QMouseEvent>

#include <utility>

namespace stacklet::qttest {
namespace {

using Click = std::pair<int, int>; // menu number, item

class WidgetMouse : public HostedWidget {
protected:
    void SetUp() override
    {
        HostedWidget::SetUp();
        QObject::connect(&widget, &StackletWidget::menuItemClicked,
                         [this](int menu, int item) { clicks.emplace_back(menu, item); });
    }

    void sendMove(QPoint at, Qt::MouseButtons buttons)
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(widget.mapToGlobal(at)), Qt::NoButton, buttons,
                         Qt::NoModifier);
        QApplication::sendEvent(&widget, &move);
    }

    std::vector<Click> clicks;
};

TEST_F(WidgetMouse, ClicksOnItemsRaiseMenuItemClickWithGroupAndItem)
{
    configure({3, 4}, 1);
    QTest::mouseClick(&widget, Qt::LeftButton, {}, itemCentre(2));
    QTest::mouseClick(&widget, Qt::LeftButton, {}, itemCentre(1));
    // A header acts on the press; the release raises nothing.
    QTest::mouseClick(&widget, Qt::LeftButton, {}, headerCentre(2));
    ASSERT_EQ(menus().MenuCur(), 2);
    QTest::mouseClick(&widget, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier, itemCentre(2));
    EXPECT_EQ(clicks, (std::vector<Click>{{1, 2}, {1, 1}, {2, 2}}));
}

TEST_F(WidgetMouse, OtherButtonsPressNothingButMovesWithThemHeldStillHover)
{
    configure({2}, 1);
    for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton})
        QTest::mouseClick(&widget, button, {}, itemCentre(1));
    EXPECT_TRUE(clicks.empty()) << clicks.size() << " clicks";

    MenuItem& item = *menus().Item(1)->MenuItemItem(2);
    sendMove(itemCentre(2), Qt::NoButton);
    EXPECT_EQ(item.State(), 1) << "a move with no button held raises the border";
    sendMove(QPoint(1, 1), Qt::RightButton);
    EXPECT_EQ(item.State(), 0) << "leaving the item with the right button held erases it";
}

TEST_F(WidgetMouse, TheDoubleClicksSecondPressIsTakenFromThePointer)
{
    configure({3}, 1);
    const QPoint item1 = itemCentre(1);
    const QPoint item2 = itemCentre(2);
    // Qt's order for a double click: press, release, double click, release.
    const auto doubleClickAt = [this](QPoint at) {
        QTest::mousePress(&widget, Qt::LeftButton, {}, at);
        QTest::mouseRelease(&widget, Qt::LeftButton, {}, at);
        QTest::mouseDClick(&widget, Qt::LeftButton, {}, at);
        QTest::mouseRelease(&widget, Qt::LeftButton, {}, at);
    };

    QCursor::setPos(widget.mapToGlobal(item2));
    ASSERT_EQ(QCursor::pos(), widget.mapToGlobal(item2)) << "the platform must place the pointer";
    doubleClickAt(item2);
    EXPECT_EQ(clicks, (std::vector<Click>{{1, 2}, {1, 2}})) << "both clicks of a double click count";

    // The double click carries no position: the control reads the pointer,
    // converted with the widget's place on the screen. With the pointer over
    // another item, the second press and its release miss each other.
    clicks.clear();
    QCursor::setPos(widget.mapToGlobal(item1));
    doubleClickAt(item2);
    EXPECT_EQ(clicks, (std::vector<Click>{{1, 2}}));
}

TEST_F(WidgetMouse, AHandlerMayReplaceTheControlWhileItIsRaised)
{
    configure({2}, 1);
    QObject::connect(&widget, &StackletWidget::menuItemClicked, [this] { (void)widget.newControl(QSize(Width, Height)); });
    const Stacklet* before = widget.control();
    QTest::mouseClick(&widget, Qt::LeftButton, {}, itemCentre(2));
    ASSERT_EQ(clicks, (std::vector<Click>{{1, 2}}));
    EXPECT_NE(widget.control(), before);
    EXPECT_EQ(widget.control()->MenusMax(), 1);
    EXPECT_EQ(imagesDiffer(widget.grab().toImage(), widget.surfaceImage()), "");
}

TEST(MouseValues, ButtonsAndModifiersTakeTheControlsValues)
{
    struct ButtonCase {
        Qt::MouseButton button;
        int16_t value;
    };
    for (const ButtonCase& c : {ButtonCase{Qt::LeftButton, 1}, ButtonCase{Qt::RightButton, 2},
                                ButtonCase{Qt::MiddleButton, 4}, ButtonCase{Qt::BackButton, 0},
                                ButtonCase{Qt::NoButton, 0}})
        EXPECT_EQ(int(mouseButton(c.button)), c.value) << "Qt button " << int(c.button);

    EXPECT_EQ(int(mouseButtons(Qt::LeftButton | Qt::MiddleButton)), 5);
    EXPECT_EQ(int(mouseButtons(Qt::RightButton | Qt::ForwardButton)), 2);
    EXPECT_EQ(int(mouseButtons(Qt::NoButton)), 0);

    struct ShiftCase {
        Qt::KeyboardModifiers modifiers;
        int16_t value;
    };
    for (const ShiftCase& c : {ShiftCase{Qt::ShiftModifier, 1}, ShiftCase{Qt::ControlModifier, 2},
                               ShiftCase{Qt::AltModifier, 4}, ShiftCase{Qt::ShiftModifier | Qt::AltModifier, 5},
                               ShiftCase{Qt::MetaModifier | Qt::KeypadModifier, 0}, ShiftCase{{}, 0}})
        EXPECT_EQ(int(keyModifiers(c.modifiers)), c.value) << "Qt modifiers " << c.modifiers.toInt();
}

} // namespace
} // namespace stacklet::qttest
