// StackletWidget through QAccessible, as a screen reader sees it: the
// groups as a page tab list, the current group's items and the arrows as
// buttons with their names, descriptions and screen rectangles; pressing
// them clicks. (The announcements reach only an active bridge: the AT-SPI
// test under Xvfb listens to them.)

#include "QtTesting.h"

#include "host/common/ControlView.h"
#include "host/qt/QtConversions.h"

#include <QAccessible>

#include <utility>
#include <vector>

namespace stacklet::qttest {
namespace {

using Click = std::pair<int, int>;

class WidgetAccessible : public HostedWidget {
protected:
    void SetUp() override
    {
        HostedWidget::SetUp();
        widget.setAnimationDuration(0);
        QObject::connect(&widget, &StackletWidget::menuItemClicked,
                         [this](int menu, int item) { clicks.emplace_back(menu, item); });
        configure({2, 9, 1}, 1);
        control().setMenuCur(1);
        control().setMenuCaption("Mail");
        control().setMenuCur(2);
        control().setMenuCaption("Notes");
        control().setMenuCur(1);
        control().setMenuItemCur(2);
        control().setMenuItemTag("second");
        QApplication::processEvents();
        root = QAccessible::queryAccessibleInterface(&widget);
        ASSERT_NE(root, nullptr);
    }
    [[nodiscard]] QRect onScreen(const Rect& rect) const
    {
        const QRect local = toQRect(rect);
        return QRect(widget.mapToGlobal(local.topLeft()), local.size());
    }

    QAccessibleInterface* root{nullptr};
    std::vector<Click> clicks;
};

TEST_F(WidgetAccessible, GroupsAreAPageTabListAndItemsAndArrowsAreButtons)
{
    // Tab list, items 1 and 2 of Mail, up arrow, down arrow.
    ASSERT_EQ(root->childCount(), 5);
    QAccessibleInterface* tabs = root->child(0);
    ASSERT_EQ(tabs->role(), QAccessible::PageTabList);
    ASSERT_EQ(tabs->childCount(), 3);
    EXPECT_EQ(tabs->child(0)->role(), QAccessible::PageTab);
    EXPECT_EQ(tabs->child(0)->text(QAccessible::Name), "Mail");
    EXPECT_EQ(tabs->child(1)->text(QAccessible::Name), "Notes");
    EXPECT_TRUE(tabs->child(0)->state().selected);
    EXPECT_FALSE(tabs->child(1)->state().selected);
    EXPECT_EQ(tabs->child(1)->rect(), onScreen(*view::headerRect(control(), 2)));
    EXPECT_EQ(tabs->child(1)->parent(), tabs);

    QAccessibleInterface* item2 = root->child(2);
    EXPECT_EQ(item2->role(), QAccessible::Button);
    EXPECT_EQ(item2->text(QAccessible::Name), QString::fromStdString(view::item(control(), 2)->caption));
    EXPECT_EQ(item2->text(QAccessible::Description), "second");
    EXPECT_EQ(root->child(1)->text(QAccessible::Description), "");
    EXPECT_EQ(item2->rect(), onScreen(view::item(control(), 2)->hitRect));
    EXPECT_EQ(root->childAt(item2->rect().center().x(), item2->rect().center().y()), item2);
    EXPECT_EQ(root->child(3)->role(), QAccessible::Button);
    EXPECT_EQ(root->child(4)->text(QAccessible::Name), "Scroll down");
    EXPECT_TRUE(root->child(4)->state().invisible) << "Mail's two items fit";
    EXPECT_EQ(root->indexOfChild(item2), 2);
}

TEST_F(WidgetAccessible, PressActionsClickAsThePointerWould)
{
    QAccessibleInterface* item2 = root->child(2);
    ASSERT_NE(item2->actionInterface(), nullptr);
    item2->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicks, (std::vector<Click>{{1, 2}}));

    // Pressing Notes' tab switches groups; its items are now the buttons.
    widget.setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QAccessibleInterface* notes = root->child(0)->child(1);
    notes->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(menus().MenuCur(), 2);
    EXPECT_TRUE(notes->state().selected);
    EXPECT_FALSE(item2->isValid()) << "Mail's items are gone";
    ASSERT_EQ(root->childCount(), 1 + 9 + 2);
    EXPECT_TRUE(root->child(1)->state().focused) << "the focus is on Notes' first item";

    // The last item lies out of view: pressing it scrolls there first.
    QAccessibleInterface* last = root->child(9);
    EXPECT_TRUE(last->state().invisible || !view::item(control(), 9)->wholly);
    last->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicks.back(), (Click{2, 9}));
    EXPECT_FALSE(last->state().invisible);
    EXPECT_TRUE(last->state().focused);
    EXPECT_EQ(root->focusChild(), last);

    // The up arrow, now shown, scrolls back.
    QAccessibleInterface* up = root->child(10);
    ASSERT_FALSE(up->state().invisible);
    const int32_t top = view::topItem(control());
    up->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(view::topItem(control()), top - 1);
}

} // namespace
} // namespace stacklet::qttest
