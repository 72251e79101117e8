// The widget's QToolBox-like calls: each one against the same puts of the
// control's properties made by hand (the same PropertyChanged in order, the
// same pixels, the same form), the limits (no seventh group, no eleventh
// item, no message box), how indexes meet the control's numbers, and
// currentGroupChanged.

#include "QtTesting.h"

#include <QSignalSpy>

#include <functional>

namespace stacklet::qttest {
namespace {

// Two shown widgets with the same control: one changed by index, the other
// by the control's properties.
class WidgetGroups : public ::testing::Test {
protected:
    // Both widgets get the same calls, so any later difference comes from the test. They end with
    // Mail current, holding Inbox, Sent and Drafts, and Calendar with two items left at their
    // default captions. A fatal failure here keeps the test body from running.
    void SetUp() override
    {
        for (StackletWidget* widget : {&byIndex, &byHand}) {
            widget->setColorTheme("classic");
            ASSERT_TRUE(widget->newControl(QSize(120, 300)).ok());
            widget->setMenusMax(2);
            widget->setMenuCaption(QStringLiteral("Mail"));
            widget->setMenuItemsMax(3);
            for (const auto& [item, caption] : {std::pair{1, "Inbox"}, {2, "Sent"}, {3, "Drafts"}}) {
                widget->setMenuItemCur(item);
                widget->setMenuItemCaption(QString::fromUtf8(caption));
            }
            widget->setMenuCur(2);
            widget->setMenuCaption(QStringLiteral("Calendar"));
            widget->setMenuItemsMax(2);
            widget->setMenuCur(1);
            widget->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(widget));
        }
        byIndex.move(20, 20);
        byHand.move(200, 20);
    }

    // The PropertyChanged names of `change`, in order.
    static QStringList changesOf(StackletWidget& widget, const std::function<void()>& change)
    {
        // The spy lives just for this change, so signals from SetUp or from an earlier change are
        // not counted. The first argument of the signal is the property's name.
        QSignalSpy changed(&widget, &StackletWidget::controlPropertyChanged);
        change();
        QStringList names;
        for (const QList<QVariant>& signal : changed)
            names.append(signal.at(0).toString());
        return names;
    }

    // The names show that the same properties were put in the same order and number, but not with
    // which values; the pixels and the form text cover those. The cursors are compared as well,
    // since a call by index has to put them back where they were.
    void expectSame(const std::function<void()>& indexCall, const std::function<void()>& puts)
    {
        const QStringList indexNames = changesOf(byIndex, indexCall);
        const QStringList handNames = changesOf(byHand, puts);
        EXPECT_EQ(indexNames.join(' ').toStdString(), handNames.join(' ').toStdString());
        EXPECT_EQ(imagesDiffer(byIndex.surfaceImage(), byHand.surfaceImage()), "");
        EXPECT_EQ(byIndex.form().toStdString(), byHand.form().toStdString());
        EXPECT_EQ(byIndex.menuCur(), byHand.menuCur());
        EXPECT_EQ(byIndex.menuItemCur(), byHand.menuItemCur());
    }

    StackletWidget byIndex;
    StackletWidget byHand;
};

// The third group has index 2 by index and number 3 by hand. The hand sequence empties the new
// group with MenuItemsMax 0, and its last put returns to the group that was current.
TEST_F(WidgetGroups, AddGroupIsTheSamePutsAsByHand)
{
    expectSame([&] { EXPECT_EQ(byIndex.addGroup(QStringLiteral("Tasks")), 2); },
               [&] {
                   byHand.setMenusMax(3);
                   byHand.setMenuCur(3);
                   byHand.setMenuCaption(QStringLiteral("Tasks"));
                   byHand.setMenuItemsMax(0);
                   byHand.setMenuCur(1);
               });
    EXPECT_EQ(byIndex.groupText(2), QStringLiteral("Tasks"));
    EXPECT_EQ(byIndex.itemCount(2), 0);
    EXPECT_EQ(byIndex.currentGroup(), 0);
}

TEST_F(WidgetGroups, SetGroupTextOfAnotherGroupIsTheSamePutsAsByHand)
{
    // Item 2 is made current on both sides so that restoring the item matters: the hand sequence
    // visits group 2, returns to group 1 and then has to put item 2 again. Starting from item 1
    // would not show a forgotten restore.
    byIndex.setMenuItemCur(2);
    byHand.setMenuItemCur(2);
    expectSame([&] { EXPECT_TRUE(byIndex.setGroupText(1, QStringLiteral("Dates"))); },
               [&] {
                   byHand.setMenuCur(2);
                   byHand.setMenuCaption(QStringLiteral("Dates"));
                   byHand.setMenuCur(1);
                   byHand.setMenuItemCur(2);
               });
}

// Group 0 is already current, so no MenuCur is put. Each call moves to its item and back to item 1
// before the next begins: the item cursor goes 2, 1, 2, 1, 3, 1, although the first two calls
// address the same item.
TEST_F(WidgetGroups, ItemCallsOnTheCurrentGroupAreTheSamePutsAsByHand)
{
    // One plain colour makes a single pixel from the middle enough to recognise the icon when it
    // is read back below.
    QPixmap red(32, 32);
    red.fill(Qt::red);
    expectSame(
        [&] {
            EXPECT_TRUE(byIndex.setItemText(0, 1, QStringLiteral("Outbox")));
            EXPECT_TRUE(byIndex.setItemKey(0, 1, QStringLiteral("out")));
            EXPECT_TRUE(byIndex.setItemIcon(0, 2, QIcon(red)));
        },
        [&] {
            byHand.setMenuItemCur(2);
            byHand.setMenuItemCaption(QStringLiteral("Outbox"));
            byHand.setMenuItemCur(1);
            byHand.setMenuItemCur(2);
            byHand.setMenuItemKey(QStringLiteral("out"));
            byHand.setMenuItemCur(1);
            byHand.setMenuItemCur(3);
            byHand.setMenuItemIcon(red);
            byHand.setMenuItemCur(1);
        });
    EXPECT_EQ(byIndex.itemText(0, 1), QStringLiteral("Outbox"));
    EXPECT_EQ(byIndex.itemKey(0, 1), QStringLiteral("out"));
    EXPECT_EQ(hex(byIndex.itemIcon(0, 2).pixmap(32, 32).toImage().pixel(16, 16)), "#FF0000");
}

// Lowering MenusMax to 1 drops the last group, not the first, so removing Mail means writing
// Calendar's contents into the group that is left: its caption, its two items and their captions.
// "Item" and "Item2" are the default captions, because SetUp never names Calendar's items.
TEST_F(WidgetGroups, RemovingTheCurrentGroupIsTheSamePutsAsByHand)
{
    expectSame([&] { EXPECT_TRUE(byIndex.removeGroup(0)); },
               [&] {
                   byHand.setMenusMax(1);
                   byHand.setMenuCaption(QStringLiteral("Calendar"));
                   byHand.setMenuItemsMax(2);
                   byHand.setMenuItemCur(1);
                   byHand.setMenuItemCaption(QStringLiteral("Item"));
                   byHand.setMenuItemCur(2);
                   byHand.setMenuItemCaption(QStringLiteral("Item2"));
                   byHand.setMenuItemCur(1);
               });
    EXPECT_EQ(byIndex.groupCount(), 1);
    EXPECT_EQ(byIndex.groupText(0), QStringLiteral("Calendar"));
}

// The cursor has to follow the contents, not the number. With Sent current in Mail, a group
// inserted in front moves Mail from index 0 to 1, and an item inserted in front moves Sent from
// index 1 to 2; the current captions must read the same throughout.
TEST_F(WidgetGroups, InsertionsKeepTheCurrentGroupAndItem)
{
    byIndex.setMenuItemCur(2);
    EXPECT_EQ(byIndex.insertGroup(0, QStringLiteral("First")), 0);
    EXPECT_EQ(byIndex.currentGroup(), 1);
    EXPECT_EQ(byIndex.menuCaption(), QStringLiteral("Mail"));
    EXPECT_EQ(byIndex.menuItemCaption(), QStringLiteral("Sent"));
    EXPECT_EQ(byIndex.insertItem(1, 0, QStringLiteral("New")), 0);
    EXPECT_EQ(byIndex.menuItemCaption(), QStringLiteral("Sent"));
    EXPECT_EQ(byIndex.itemText(1, 0), QStringLiteral("New"));
    // Out of range appends.
    EXPECT_EQ(byIndex.insertItem(1, 99, QStringLiteral("Last")), 4);
    // First, Mail and Calendar hold indexes 0 to 2, so the appended group gets 3. In the same way
    // the item before it got 4, after New, Inbox, Sent and Drafts.
    EXPECT_EQ(byIndex.insertGroup(-1, QStringLiteral("End")), 3);
    // Taking New out shifts the items back: Sent returns to index 1 and Last comes to index 3,
    // which is the item whose icon is compared below with that of Inbox.
    EXPECT_TRUE(byIndex.removeItem(1, 0));
    EXPECT_EQ(byIndex.menuItemCaption(), QStringLiteral("Sent"));
    // New items get the default icon, as MenuItemsMax gives it.
    EXPECT_EQ(byIndex.itemIcon(1, 3).pixmap(32, 32).toImage(), byIndex.itemIcon(1, 0).pixmap(32, 32).toImage());
}

TEST_F(WidgetGroups, CallsBeyondTheLimitsChangeNothingAndShowNoMessage)
{
    // The assertion inside each loop also ends it: a call refused too early returns -1 and stops
    // the test, where the loop would otherwise run on for ever.
    while (byIndex.groupCount() < 6)
        ASSERT_GE(byIndex.addGroup(QStringLiteral("G")), 0);
    while (byIndex.itemCount(0) < 10)
        ASSERT_GE(byIndex.addItem(0, QStringLiteral("I")), 0);
    // The text and the two spies are taken after the filling, so what they record belongs to the
    // refused calls alone.
    const QString before = byIndex.form();
    QSignalSpy messages(&byIndex, &StackletWidget::messageShown);
    QSignalSpy changes(&byIndex, &StackletWidget::controlPropertyChanged);
    struct Case {
        const char* call;
        std::function<int()> run;
        int expected;
    };
    // Calls that return an index fail with -1, while those that return a bool are turned into int
    // so that one table can hold both, false being 0. The position given to insertItem is a valid
    // one; it is the full group that refuses it. The last case is a plain read, which gives 0 for
    // a group that does not exist.
    const std::vector<Case> cases{
        {"addGroup on 6", [&] { return byIndex.addGroup(QStringLiteral("7")); }, -1},
        {"insertGroup on 6", [&] { return byIndex.insertGroup(0, QStringLiteral("7")); }, -1},
        {"addItem on 10", [&] { return byIndex.addItem(0, QStringLiteral("11")); }, -1},
        {"insertItem on 10", [&] { return byIndex.insertItem(0, 3, QIcon(), QStringLiteral("11")); }, -1},
        {"addItem to no group", [&] { return byIndex.addItem(6, QStringLiteral("x")); }, -1},
        {"removeGroup 6", [&] { return int(byIndex.removeGroup(6)); }, 0},
        {"removeGroup -1", [&] { return int(byIndex.removeGroup(-1)); }, 0},
        {"removeItem 10", [&] { return int(byIndex.removeItem(0, 10)); }, 0},
        {"setGroupText 6", [&] { return int(byIndex.setGroupText(6, QStringLiteral("x"))); }, 0},
        {"setItemText 0, 10", [&] { return int(byIndex.setItemText(0, 10, QStringLiteral("x"))); }, 0},
        {"setItemIcon 9, 0", [&] { return int(byIndex.setItemIcon(9, 0, QIcon())); }, 0},
        {"itemCount 6", [&] { return byIndex.itemCount(6); }, 0},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.call);
        EXPECT_EQ(entry.run(), entry.expected);
    }
    EXPECT_EQ(messages.count(), 0);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(byIndex.form().toStdString(), before.toStdString());
    // Reading beyond the ends gives an empty text or a null icon, again without a message.
    EXPECT_EQ(byIndex.groupText(6), QString());
    EXPECT_EQ(byIndex.itemText(0, 10), QString());
    EXPECT_TRUE(byIndex.itemIcon(0, 10).isNull());
}

TEST_F(WidgetGroups, IndexesAreTheControlsNumbersLessOne)
{
    // The position comes from the control's own layout, asked for by number: group 1, item 2,
    // which is group 0, item 1 by index.
    const MenuItem* second = privateOf(*byIndex.control()).shownMenus().Item(1)->MenuItemItem(2);
    const QPoint onSecond = centreOf(second->HitRect());
    EXPECT_EQ(byIndex.itemAt(onSecond), 1);
    EXPECT_EQ(byIndex.itemAt(QPoint(60, 5)), -1); // the first header
    // One click must raise both signals, once each: menuItemClicked with the numbers 1 and 2,
    // itemClicked with the indexes 0 and 1.
    QSignalSpy clicked(&byIndex, &StackletWidget::menuItemClicked);
    QSignalSpy byIndexes(&byIndex, &StackletWidget::itemClicked);
    QTest::mouseClick(&byIndex, Qt::LeftButton, Qt::NoModifier, onSecond);
    ASSERT_EQ(clicked.count(), 1);
    ASSERT_EQ(byIndexes.count(), 1);
    EXPECT_EQ(clicked.at(0), (QList<QVariant>{1, 2}));
    EXPECT_EQ(byIndexes.at(0), (QList<QVariant>{0, 1}));
    // The control accepts a cursor beyond its two groups. Such a number has no index, so the
    // answer is -1 rather than 8.
    byIndex.setMenuCur(9);
    EXPECT_EQ(byIndex.currentGroup(), -1);
}

TEST_F(WidgetGroups, CurrentGroupChangedReportsEachChangeOnce)
{
    byIndex.setAnimationsEnabled(false);
    QSignalSpy changed(&byIndex, &StackletWidget::currentGroupChanged);
    // A header click.
    const Shelf* calendar = privateOf(*byIndex.control()).shownMenus().Item(2);
    QTest::mouseClick(&byIndex, Qt::LeftButton, Qt::NoModifier, centreOf(calendar->HeaderRect()));
    byIndex.setCurrentGroup(0);
    byIndex.setCurrentGroup(0); // no change
    byIndex.setCurrentGroup(5); // no such group
    // An insertion before it moves its index, through several puts: one report.
    byIndex.insertGroup(0, QStringLiteral("First"));
    // Fewer groups move the cursor; more groups may give it a group to name.
    byIndex.setMenusMax(1);
    // The cursor now names a group that does not exist, reported as -1. It keeps its 3, so raising
    // the count to three makes index 2 current without another put of MenuCur.
    byIndex.setMenuCur(3);
    byIndex.setMenusMax(3);
    QList<int> indexes;
    for (const QList<QVariant>& signal : changed)
        indexes.append(signal.at(0).toInt());
    // In order: the header click gives 1, setCurrentGroup(0) gives 0, the two calls after it give
    // nothing, the insertion moves Mail to 1, one group left gives 0, the cursor beyond it gives
    // -1, and three groups give 2.
    EXPECT_EQ(indexes, (QList<int>{1, 0, 1, 0, -1, 2}));
    // A load reports its startup group once.
    changed.clear();
    QString error;
    ASSERT_TRUE(byIndex.loadForm(QStringLiteral(STACKLET_EXAMPLES_DIR "/forms/organizer.json"), &error));
    ASSERT_EQ(changed.count(), 1);
    // The form starts on its second group. Index 2 was current before the load, so this is a real
    // change, and the steps of the load in between are not reported.
    EXPECT_EQ(changed.at(0).at(0).toInt(), 1);
}

// Animations are left on and nothing waits for a paced switch to end: one round of events has to
// be enough. If the window played the states inside the two calls one after another, the grabbed
// picture would still lag behind the surface.
TEST_F(WidgetGroups, TheWindowShowsTheEndOfACallAtOnce)
{
    byIndex.insertGroup(0, QStringLiteral("First"));
    byIndex.removeItem(1, 0);
    QApplication::processEvents();
    EXPECT_EQ(imagesDiffer(byIndex.grab().toImage(), byIndex.surfaceImage()), "");
}

} // namespace
} // namespace stacklet::qttest
