// What assistive technology sees of the item: the widget's tree, a pane with
// the groups as a page tab list and the items and arrows as buttons named
// by their captions; pressing one is a click.

#include "QuickTesting.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QSignalSpy>

namespace stacklet::quicktest {

namespace {

using QuickAccessible = QuickMenuTest;

QStringList childNames(QAccessibleInterface& parent)
{
    QStringList names;
    for (int i = 0; i < parent.childCount(); ++i)
        names.append(parent.child(i)->text(QAccessible::Name));
    return names;
}

TEST_F(QuickAccessible, TheTreeNamesTheGroupsAndTheCurrentGroupsItems)
{
    show(QStringLiteral("StackletMenu { objectName: \"menu\"; source: \"%1\" }")
             .arg(QUrl::fromLocalFile(exampleForm("organizer.json")).toString()));
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(menu);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->role(), QAccessible::Pane);
    EXPECT_EQ(childNames(*root),
              (QStringList{QStringLiteral("Groups"), QStringLiteral("Today"), QStringLiteral("Reminders"),
                           QStringLiteral("Meetings"), QStringLiteral("Scroll up"), QStringLiteral("Scroll down")}));
    QAccessibleInterface* tabs = root->child(0);
    EXPECT_EQ(tabs->role(), QAccessible::PageTabList);
    EXPECT_EQ(childNames(*tabs), (QStringList{QStringLiteral("Mail"), QStringLiteral("Calendar"),
                                              QStringLiteral("Contacts"), QStringLiteral("Tasks")}));
    EXPECT_TRUE(tabs->child(1)->state().selected);
    EXPECT_EQ(root->child(1)->role(), QAccessible::Button);
    EXPECT_EQ(root->child(1)->parent(), root);
    EXPECT_TRUE(root->child(4)->state().invisible) << "no arrow is shown";
    // Where the item lies on the screen, as the window has it.
    const QRect today = root->child(1)->rect();
    EXPECT_TRUE(QRect(menu->mapToGlobal(QPointF(0, 0)).toPoint(), menu->size().toSize()).contains(today));

    // Pressing a button is a click.
    QSignalSpy clicked(menu, &StackletMenu::menuItemClicked);
    root->child(2)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0).at(1).toInt(), 2);
    tabs->child(3)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    settle();
    EXPECT_EQ(menu->menuCur(), 4);
    EXPECT_EQ(childNames(*root).mid(1, 2), (QStringList{QStringLiteral("To do"), QStringLiteral("Notes")}));
}

TEST_F(QuickAccessible, TheWindowsTreeReachesTheMenu)
{
    show(QStringLiteral("StackletMenu { objectName: \"menu\" }"));
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(view.get());
    ASSERT_NE(window, nullptr);
    // Depth first through what the window lists.
    std::function<bool(QAccessibleInterface*, int)> reaches = [&](QAccessibleInterface* at, int depth) {
        if (at->object() == menu)
            return true;
        for (int i = 0; depth < 8 && i < at->childCount(); ++i)
            if (QAccessibleInterface* child = at->child(i); child && reaches(child, depth + 1))
                return true;
        return false;
    };
    EXPECT_TRUE(reaches(window, 0));
}

} // namespace

} // namespace stacklet::quicktest
