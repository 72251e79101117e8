// The designer's window around the canvas: the outline in step with the
// canvas and the model (its buttons, its limits, a drag to another place, a
// rename), Delete on a selected item, the canvas's context menu, the grid's
// title, place rows, filter, descriptions and thumbnails, and the window's
// size and docks kept for the next run.

#include "DesignerWindowFixture.h"

#include "FormCanvas.h"
#include "MenuOutline.h"
#include "PropertyGrid.h"

#include "host/common/ControlView.h"

#include <QDockWidget>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTableWidget>
#include <QTreeWidget>

namespace stacklet::qttest {
namespace {

// One selected control in a complete window. The accessors look up their objects on each call and
// keep no pointers, since a test may replace the window and the model may make a control anew.
class DesignerEditing : public DesignerWindowTest {
protected:
    DesignerEditing()
    {
        id = model().addControl({16, 16});
        canvas().select(id);
        // Without an animation a change of group is finished at once, so a test can read the
        // control straight after it.
        model().widget(id)->setAnimationDuration(0);
        QApplication::processEvents();
    }
    FormCanvas& canvas() { return *window->findChild<FormCanvas*>(); }
    MenuOutline& outline() { return *window->findChild<MenuOutline*>(); }
    QTreeWidget& tree() { return *outline().tree(); }
    Stacklet& control() { return *model().widget(id)->control(); }
    // The outline's rows: each group's caption, then its items' captions.
    std::vector<std::vector<std::string>> rows()
    {
        QApplication::processEvents();
        std::vector<std::vector<std::string>> all;
        for (int g = 0; g < tree().topLevelItemCount(); ++g) {
            const QTreeWidgetItem* group = tree().topLevelItem(g);
            // The caption takes the first place of each inner list, so a group with two items has
            // a size of 3, and item n of a group is at index n.
            all.push_back({group->text(0).toStdString()});
            for (int i = 0; i < group->childCount(); ++i)
                all.back().push_back(group->child(i)->text(0).toStdString());
        }
        return all;
    }
    // The value cell beside an exactly matching name, or null without a failure if there is no
    // such row, which leaves the caller to decide whether that is an error.
    QTableWidgetItem* cell(const char* property)
    {
        QApplication::processEvents();
        const auto found = window->findChild<PropertyGrid*>()->table()->findItems(QString::fromLatin1(property), Qt::MatchExactly);
        return found.isEmpty() ? nullptr : window->findChild<PropertyGrid*>()->table()->item(found.front()->row(), 1);
    }
    int id{-1};
};

TEST_F(DesignerEditing, TheOutlinesButtonsAddDeleteAndMoveWithinTheLimitsInStepWithTheCanvas)
{
    EXPECT_EQ(rows(), (std::vector<std::vector<std::string>>{{"Menu1", "Item"}}));
    // Both buttons work from the current place: the item joins group 1, while the new group
    // arrives with an item of its own and becomes current.
    outline().addItemAction()->trigger();
    outline().addGroupAction()->trigger();
    EXPECT_EQ(rows(), (std::vector<std::vector<std::string>>{{"Menu1", "Item", "Item2"}, {"Menu2", "Item"}}));
    EXPECT_EQ(canvas().part(), CanvasPart::Group);
    EXPECT_EQ(tree().currentItem(), tree().topLevelItem(1)) << "the new group is the current row";
    EXPECT_EQ(view::currentGroup(control()), 2) << "and the canvas shows it";

    // A row chosen in the outline is chosen on the canvas.
    tree().setCurrentItem(tree().topLevelItem(0)->child(1));
    EXPECT_EQ(canvas().part(), CanvasPart::Item);
    // The tree counts from 0 and the cursor from 1, so child 1 of top row 0 is group 1, item 2.
    EXPECT_EQ(model().cursor(id), (MenuCursor{1, 2}));
    EXPECT_FALSE(outline().moveDownAction()->isEnabled()) << "the last item";
    outline().moveUpAction()->trigger();
    EXPECT_EQ(rows()[0], (std::vector<std::string>{"Menu1", "Item2", "Item"}));
    EXPECT_EQ(model().cursor(id), (MenuCursor{1, 1})) << "the moved item stays chosen";
    // The cursor followed Item2 up to place 1, so Delete takes Item2 and leaves Item. Had the
    // selection stayed at place 2, the wrong one would go.
    outline().deleteAction()->trigger();
    EXPECT_EQ(rows()[0], (std::vector<std::string>{"Menu1", "Item"}));

    // Two groups exist already, so four more reach the limit of six. The last one added is
    // current, which the loop for the items below relies on.
    for (int i = 0; i < 4; ++i)
        outline().addGroupAction()->trigger();
    QApplication::processEvents();
    EXPECT_EQ(rows().size(), 6u);
    EXPECT_FALSE(outline().addGroupAction()->isEnabled()) << "six groups at most";
    // The current group began with one item, so the nine rounds from 1 to 9 bring it to ten.
    for (int i = 1; i < 10; ++i)
        outline().addItemAction()->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(outline().addItemAction()->isEnabled()) << "ten items at most";

    // A renamed row captions its group.
    QTreeWidgetItem* first = tree().topLevelItem(0);
    // Setting the row's text makes the tree report a changed item, just as a rename typed in place
    // does.
    first->setText(0, QStringLiteral("Mail"));
    EXPECT_EQ(view::groupCaption(control(), 1), "Mail");
    model().undoStack().undo();
    EXPECT_EQ(view::groupCaption(control(), 1), "Menu1");
}

TEST_F(DesignerEditing, ARowDraggedInTheOutlineGoesWhereItIsDropped)
{
    outline().addItemAction()->trigger();
    outline().addGroupAction()->trigger();
    QApplication::processEvents();
    // Item 2 of group 1, dropped in the middle of group 2's header: the last of group 2.
    QMimeData data;
    // The payload gives the dragged row as group and item, both counted from 1. The test builds it
    // by hand, so it must stay in step with the format the outline reads.
    data.setData(QStringLiteral("application/x-stacklet-outline-row"), "1 2");
    QTreeWidgetItem* target = tree().topLevelItem(1);
    const QPoint at = tree().visualItemRect(target).center();
    // Enter, move and drop are sent in the order Qt delivers them in a real drag. They go to the
    // viewport, because the rectangle of a tree row is in the viewport's coordinates.
    QDragEnterEvent enter(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tree().viewport(), &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDragMoveEvent move(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tree().viewport(), &move);
    QDropEvent drop(QPointF(at), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tree().viewport(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    // The tree may catch up only after the drop has returned, so the test waits for group 2 to
    // show its caption and two items, a size of 3.
    ASSERT_TRUE(waitUntil([&] { return rows().size() == 2 && rows()[1].size() == 3; }));
    EXPECT_EQ(rows(), (std::vector<std::vector<std::string>>{{"Menu1", "Item"}, {"Menu2", "Item", "Item2"}}));
    EXPECT_EQ(model().cursor(id), (MenuCursor{2, 2}));
    // Taking the item out of one group and putting it into the other is one command: a single undo
    // restores both groups.
    model().undoStack().undo();
    EXPECT_EQ(rows(), (std::vector<std::vector<std::string>>{{"Menu1", "Item", "Item2"}, {"Menu2", "Item"}}));
}

TEST_F(DesignerEditing, DeleteRemovesTheSelectedItemOrGroupElseTheControls)
{
    outline().addItemAction()->trigger();
    outline().addItemAction()->trigger();
    (void)model().putProperty(id, "MenuItemCaption", Variant("third"));
    // The put above captioned the item added last, so the group holds Item, Item2 and third.
    // Selecting the middle one leaves a neighbour on either side to inherit the selection.
    canvas().selectItem(1, 2);
    // The same action is triggered three times below; what it removes depends on the part selected
    // on the canvas at that moment: an item, then a group, then the control.
    QAction& remove = action(QStringLiteral("&Delete"));
    remove.trigger();
    EXPECT_EQ(rows()[0], (std::vector<std::string>{"Menu1", "Item", "third"}));
    EXPECT_EQ(canvas().part(), CanvasPart::Item) << "its neighbour selected";
    // The place stays {1, 2} but now names the item captioned third, which moved up into the gap.
    EXPECT_EQ(model().cursor(id), (MenuCursor{1, 2}));
    canvas().selectGroup(1);
    remove.trigger();
    // The group was the last one, so the outline is empty although the control itself is still on
    // the form.
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(model().count(), 1);
    remove.trigger();
    EXPECT_EQ(model().count(), 0) << "with no part selected, the control";
    // The three undos bring back the control, the group and the item in that order. The control
    // returns under its old id, which is why it can be selected by it again.
    for (int i = 0; i < 3; ++i)
        model().undoStack().undo();
    canvas().select(id);
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(rows()[0], (std::vector<std::string>{"Menu1", "Item", "Item2", "third"}));
}

TEST_F(DesignerEditing, TheCanvasContextMenuOffersTheEditsAndBringToFrontRestacks)
{
    const int second = model().addControl({64, 64});
    QApplication::processEvents();
    // The controls overlap, but the second begins at x = 64, so a point at x = 20 lies on the
    // first alone.
    const QPoint onFirst(20, 200);
    QTest::mouseClick(&canvas(), Qt::RightButton, {}, onFirst);
    // A mouse press sent by the test does not bring a context menu event with it, so that event is
    // sent separately, with the position in both the canvas's and the screen's coordinates.
    QContextMenuEvent event(QContextMenuEvent::Mouse, onFirst, canvas().mapToGlobal(onFirst));
    QApplication::sendEvent(&canvas(), &event);
    auto* menu = window->findChild<QMenu*>(QStringLiteral("canvasMenu"));
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(waitUntil([&] { return menu->isVisible(); }));
    QStringList texts;
    for (const QAction* entry : menu->actions())
        if (!entry->isSeparator())
            texts << entry->text();
    EXPECT_EQ(texts, (QStringList{"Cu&t", "&Copy", "&Paste", "&Delete", "Edit Ca&ption", "Item &Icon…", "Bring to &Front",
                                  "Send to &Back", "P&roperties…"}));
    menu->hide();
    EXPECT_EQ(canvas().selected(), id) << "the right press chose the control under it";
    action(QStringLiteral("Bring to &Front")).trigger();
    // The model's order is the stacking order, with the front control last: of two controls the
    // front one has index 1.
    EXPECT_EQ(model().indexOf(id), 1);
    // Qt keeps the child widgets of a widget in stacking order, later ones drawn over earlier
    // ones, so their positions in this list show what is really in front.
    const QObjectList stacked = canvas().children();
    EXPECT_GT(stacked.indexOf(model().widget(id)), stacked.indexOf(model().widget(second))) << "drawn over the other";
    model().undoStack().undo();
    EXPECT_EQ(model().indexOf(second), 1);
}

TEST_F(DesignerEditing, TheGridsTitleRowsFilterTipsAndThumbnailsFollowTheSelection)
{
    // The new group is current, so the two puts after this caption group 2 and its item, not group
    // 1.
    outline().addGroupAction()->trigger();
    (void)model().putProperty(id, "MenuCaption", Variant("Mail"));
    (void)model().putProperty(id, "MenuItemCaption", Variant("Inbox"));
    canvas().selectItem(2, 1);
    QApplication::processEvents();
    auto* dock = window->findChild<QDockWidget*>(QStringLiteral("properties"));
    EXPECT_EQ(dock->windowTitle().toStdString(), "Properties: Stacklet1 › group 2 (Mail) › item 1 (Inbox)");

    ASSERT_NE(cell("(Left)"), nullptr);
    EXPECT_EQ(cell("(Width)")->text().toStdString(), "120");
    cell("(Left)")->setText(QStringLiteral("40"));
    cell("(Height)")->setText(QStringLiteral("200"));
    EXPECT_EQ(model().geometry(id), QRect(40, 16, 120, 200));
    // The refusal is a modal box raised inside setText, so its answerer is made before the edit.
    BoxAnswerer refused(QMessageBox::Ok);
    cell("(Width)")->setText(QStringLiteral("0"));
    EXPECT_TRUE(refused.answered());
    EXPECT_EQ(refused.text(), "(Width) must be a whole number of pixels from 1 to 8192.");
    EXPECT_EQ(model().geometry(id).width(), 120);
    // One undo takes back the height and leaves the left edge at 40: each place row is a command
    // of its own, and the refused width has pushed none.
    model().undoStack().undo();
    EXPECT_EQ(model().geometry(id), QRect(40, 16, 120, 300));

    EXPECT_FALSE(cell("MenuItemIcon")->icon().isNull()) << "a thumbnail of the picture";
    EXPECT_TRUE(cell("MenuItemKey")->icon().isNull());
    EXPECT_TRUE(cell("ToolTipText")->toolTip().startsWith(QStringLiteral("Returns/sets the text displayed"))) << "the type library's";
    EXPECT_EQ(cell("MenusMax")->toolTip().toStdString(), "The number of groups, 0 to 6.");

    PropertyGrid& grid = *window->findChild<PropertyGrid*>();
    // The filter matches any part of a name and ignores case: itemc is found in MenuItemCaption
    // and MenuItemCur but not in MenuItemsMax.
    QTest::keyClicks(grid.filter(), QStringLiteral("itemc"));
    QStringList shown;
    for (int row = 0; row < grid.table()->rowCount(); ++row)
        if (!grid.table()->isRowHidden(row))
            shown << grid.table()->item(row, 0)->text();
    EXPECT_EQ(shown, (QStringList{"MenuItemCaption", "MenuItemCur"}));
    EXPECT_FALSE(window->layoutLines().contains(QStringLiteral("grid-cell MenusMax"))) << "hidden rows have no place";
}

TEST_F(DesignerEditing, TheWindowsSizeAndDocksAreKeptForTheNextWindow)
{
    window->resize(1000, 700);
    auto* outlineDock = window->findChild<QDockWidget*>(QStringLiteral("outlineDock"));
    outlineDock->hide();
    model().markSaved(); // no question on closing
    ASSERT_TRUE(window->close());
    // This destroys the first window and builds a second, so outlineDock is no longer valid from
    // here on and the docks are looked up again.
    window.emplace();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&*window));
    EXPECT_EQ(window->size(), QSize(1000, 700));
    EXPECT_FALSE(window->findChild<QDockWidget*>(QStringLiteral("outlineDock"))->isVisible());
    // A dock in a window not yet shown is invisible as well. Seeing this one visible proves that
    // the outline's dock is missing because it was hidden, not because the window is still closed.
    EXPECT_TRUE(window->findChild<QDockWidget*>(QStringLiteral("properties"))->isVisible());
}

TEST_F(DesignerEditing, StopAfterRunKeepsTheDesignsGroupAndItemAndLeavesTheFormUnmodified)
{
    outline().addGroupAction()->trigger();
    outline().addItemAction()->trigger();
    // The edits above already changed the form; marking it saved means that a modified form at the
    // end can only come from the run.
    model().markSaved();
    window->setMode(DesignerMode::Run);
    // In Run mode the click goes to the control's own widget and in its own pixels, not through
    // the canvas, and it does change the group.
    QTest::mouseClick(model().widget(id), Qt::LeftButton, {}, QPoint(60, 9)); // group 1's header
    EXPECT_EQ(view::currentGroup(control()), 1);
    window->setMode(DesignerMode::Design);
    EXPECT_EQ(model().cursor(id), (MenuCursor{2, 2}));
    EXPECT_FALSE(window->isWindowModified());
    // With nothing to redo, the design's place did not come back through undoing commands, which
    // would have left the run's clicks on the redo side of the stack.
    EXPECT_FALSE(model().undoStack().canRedo());
}

} // namespace
} // namespace stacklet::qttest
