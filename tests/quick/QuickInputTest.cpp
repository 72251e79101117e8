// Mouse, hover, wheel and keys reaching the item's control through the
// window, as a person's input does.

#include "QuickTesting.h"

#include "host/common/ControlView.h"

#include <QSignalSpy>

namespace stacklet::quicktest {

namespace {

// Drives the menu through its window instead of calling it: positions are worked out from the
// control's layout, moved into window coordinates and sent to the view, and the outcome is read
// from signals, properties and grabbed pictures. After input that redraws, a test settles before
// it grabs, as a picture taken in mid-animation would not match the control's surface.
QPoint centreOf(const Rect& rect)
{
    return QPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

class QuickInput : public QuickMenuTest {
protected:
    void SetUp() override
    {
        // Beside another item, so that item and window positions differ.
        show(QStringLiteral("Rectangle { width: 40; height: 10 }\n"
                            "StackletMenu { objectName: \"menu\"; x: 40; y: 10; source: \"%1\"; colorTheme: \"classic\" }")
                 .arg(QUrl::fromLocalFile(exampleForm("organizer.json")).toString()));
    }

    // The layout is in the menu's own coordinates, while the view takes window ones. With the menu
    // at (40, 10), a point (4, 200) in it becomes (44, 210).
    [[nodiscard]] QPoint itemCentre(int item) { return inWindow(centreOf(view::item(*menu->control(), item)->hitRect)); }
    [[nodiscard]] QPoint headerCentre(int group)
    {
        return inWindow(centreOf(*view::headerRect(*menu->control(), group)));
    }
};

TEST_F(QuickInput, AClickOnAnItemRaisesMenuItemClickedWithItsGroupAndItem)
{
    QSignalSpy clicked(menu, &StackletMenu::menuItemClicked);
    // The form opens on group 2; the group number expected from the signal below rests on that.
    ASSERT_EQ(menu->menuCur(), 2);
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, itemCentre(3));
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0).at(0).toInt(), 2);
    EXPECT_EQ(clicked.at(0).at(1).toInt(), 3);
    // Between the items nothing is clicked.
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, inWindow(QPoint(4, 200)));
    EXPECT_EQ(clicked.count(), 1);
}

TEST_F(QuickInput, AClickOnAHeaderMakesItsGroupCurrentAndSignalsIt)
{
    QSignalSpy current(menu, &StackletMenu::menuCurChanged);
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, headerCentre(4));
    settle();
    EXPECT_EQ(menu->menuCur(), 4);
    EXPECT_GE(current.count(), 1);
    // The surface is converted to RGB32 so that both pictures have one format before their pixels
    // are compared.
    EXPECT_EQ(imagesDiffer(grabMenu(), menu->surfaceImage().convertToFormat(QImage::Format_RGB32)), "");
}

TEST_F(QuickInput, HoverRaisesAnItemsBorderAndLeavingTakesItAway)
{
    const QImage before = grabMenu();
    QTest::mouseMove(view.get(), itemCentre(1));
    settle();
    const QImage hovered = grabMenu();
    EXPECT_NE(imagesDiffer(hovered, before), "") << "a raised border is drawn";
    // The hover border is part of the control's own surface, unlike the focus frame in the
    // keyboard test.
    EXPECT_EQ(imagesDiffer(hovered, menu->surfaceImage().convertToFormat(QImage::Format_RGB32)), "");
    QTest::mouseMove(view.get(), QPoint(5, 5)); // over the other item: the pointer left the menu
    settle();
    EXPECT_EQ(imagesDiffer(grabMenu(), before), "");
}

TEST_F(QuickInput, TheWheelScrollsTheItemsAsTheArrowsDoAndPassesOnWhereNoneIsShown)
{
    // Ten items in the current group are more than fit, which brings up the down arrow the wheel
    // depends on.
    menu->setMenuItemsMax(10);
    settle();
    ASSERT_TRUE(view::arrow(*menu->control(), view::ArrowKind::Down).displayed);
    const QPoint over = itemCentre(1);
    // Only the angle is given, as by a plain mouse wheel; the pixel delta stays empty.
    QWheelEvent towards(QPointF(over), QPointF(view->mapToGlobal(over)), QPoint(), QPoint(0, -120), Qt::NoButton,
                        Qt::NoModifier, Qt::NoScrollPhase, false);
    QGuiApplication::sendEvent(view.get(), &towards);
    settle();
    EXPECT_EQ(view::topItem(*menu->control()), 2);
    EXPECT_TRUE(towards.isAccepted());
    // No arrow up is shown at the top: the turn is not the menu's.
    QWheelEvent away(QPointF(over), QPointF(view->mapToGlobal(over)), QPoint(), QPoint(0, 240), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QGuiApplication::sendEvent(view.get(), &away);
    settle();
    // Two notches were sent (240), but only one item was hidden above, so the top goes from 2 to 1
    // and stops there.
    EXPECT_EQ(view::topItem(*menu->control()), 1);
}

TEST_F(QuickInput, KeysMoveTheFocusClickItemsAndSwitchGroups)
{
    QSignalSpy clicked(menu, &StackletMenu::menuItemClicked);
    // The window passes keys to the item that has active focus, so the menu must hold it before
    // any key is sent.
    menu->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_TRUE(menu->hasActiveFocus());
    QTest::keyClick(view.get(), Qt::Key_Down);
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_EQ(clicked.count(), 1);
    // One Down and then Return click item 2 of group 2, so the first Down already leads to the
    // second item.
    EXPECT_EQ(clicked.at(0).at(0).toInt(), 2);
    EXPECT_EQ(clicked.at(0).at(1).toInt(), 2);
    QTest::keyClick(view.get(), Qt::Key_PageDown, Qt::ControlModifier);
    settle();
    EXPECT_EQ(menu->menuCur(), 3);
    // A header's first letter: "Mail".
    QTest::keyClick(view.get(), Qt::Key_M, Qt::NoModifier);
    settle();
    EXPECT_EQ(menu->menuCur(), 1);
    // The focus frame is drawn over the picture, never into the control's surface.
    EXPECT_TRUE(hosted().m_keyboard.indicatorShown());
    EXPECT_NE(imagesDiffer(grabMenu(), menu->surfaceImage().convertToFormat(QImage::Format_RGB32)), "");
}

} // namespace

} // namespace stacklet::quicktest
