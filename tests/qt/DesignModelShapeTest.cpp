// The designer's edits of groups and items: the bag rewritten to a new shape,
// where a drop in the outline goes, each kind of change undone and redone
// with the control's current group and item, and run mode keeping them.

#include "DesignModel.h"
#include "MenuEditing.h"
#include "OutlineDrop.h"

#include "host/common/ControlView.h"
#include "persist/BagKeys.h"
#include "support/PictureBuilders.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace stacklet {
namespace {

using Captions = std::vector<std::vector<std::string>>;

// Falls back to `fallback` when the bag has no entry for `key`, so a caller passes the value it
// takes a missing entry to mean. A stored value goes through toText, which lets a number be
// compared as text: a start-up group stored as 2 reads as "2". A value with no text form fails the
// test under its key's name.
std::string textIn(const PropertyBag& bag, const std::string& key, const char* fallback)
{
    std::string text = fallback;
    if (const Variant* stored = bag.find(key)) {
        EXPECT_EQ(toText(*stored, text), DispStatus::Ok) << key;
    }
    return text;
}

// Each group's caption, then its items' captions, as the control reads the bag.
Captions captionsIn(const PropertyBag& bag)
{
    // The shape decides how many entries are read, so a caption left behind past the last group or
    // item does not show up here. Groups and items count from 1 in the keys and from 0 in the
    // vectors, hence shape[g - 1].
    Captions all;
    const MenuShape shape = shapeOf(bag);
    for (int32_t g = 1; g <= int32_t(shape.size()); ++g) {
        all.push_back({textIn(bag, BagKeys::group("MenuCaption", g), "Menu")});
        for (int32_t i = 1; i <= int32_t(shape[size_t(g - 1)].items.size()); ++i)
            all.back().push_back(textIn(bag, BagKeys::item("MenuItemCaption", g, i), "Item"));
    }
    return all;
}

// Groups A (items a1 a2 a3) and B (b1), with a key on a2, B the start-up group.
PropertyBag sample()
{
    // Group 2 has no MenuItemsMax2 entry and still reads as one item, b1. The two digits that end
    // an item's key are its group and its place: MenuItemKey12 belongs to group 1, item 2.
    PropertyBag bag;
    bag.set("ToolTipText", Variant("kept"));
    bag.set("MenusMax", Variant(int32_t(2)));
    bag.set("MenuStartup", Variant(int32_t(2)));
    bag.set("MenuCaption1", Variant("A"));
    bag.set("MenuItemsMax1", Variant(int32_t(3)));
    for (int i = 1; i <= 3; ++i)
        bag.set(BagKeys::item("MenuItemCaption", 1, i), Variant("a" + std::to_string(i)));
    bag.set("MenuItemKey12", Variant("key of a2"));
    bag.set("MenuCaption2", Variant("B"));
    bag.set("MenuItemCaption21", Variant("b1"));
    // The single digit 0 names no group and item, so a reshaping must carry this entry over
    // unchanged, even when every group is removed.
    bag.set("MenuItemIcon0", Variant("the default icon's entry"));
    return bag;
}

TEST(MenuShape, ReshapingMovesEachGroupsAndItemsEntriesAndKeepsTheRest)
{
    // `apply` edits the shape alone; `expected` and `startup` are what the bag must hold once it
    // is rewritten to that shape.
    struct Case {
        const char* edit;
        std::function<bool(MenuShape&)> apply;
        Captions expected;
        int32_t startup;
    };
    // The sample starts at group B, place 2. Swapping the groups puts B at 1, a group inserted
    // first pushes it to 3, and removing B itself falls back to 1. A new item's caption comes from
    // its place: "Item" at place 1, "Item2" at place 2. A new group brings one item with it.
    const Case cases[] = {
        {"none", [](MenuShape&) { return true; }, {{"A", "a1", "a2", "a3"}, {"B", "b1"}}, 2},
        {"item 2 removed", [](MenuShape& s) { return removeItem(s, 1, 2); }, {{"A", "a1", "a3"}, {"B", "b1"}}, 2},
        {"an item inserted first", [](MenuShape& s) { return insertItem(s, 1, 1); }, {{"A", "Item", "a1", "a2", "a3"}, {"B", "b1"}}, 2},
        {"an item appended", [](MenuShape& s) { return insertItem(s, 2, 2); }, {{"A", "a1", "a2", "a3"}, {"B", "b1", "Item2"}}, 2},
        {"a2 moved to B", [](MenuShape& s) { return moveItem(s, {1, 2}, {2, 1}); }, {{"A", "a1", "a3"}, {"B", "a2", "b1"}}, 2},
        {"a3 moved first", [](MenuShape& s) { return moveItem(s, {1, 3}, {1, 1}); }, {{"A", "a3", "a1", "a2"}, {"B", "b1"}}, 2},
        {"groups swapped", [](MenuShape& s) { return moveGroup(s, 2, 1); }, {{"B", "b1"}, {"A", "a1", "a2", "a3"}}, 1},
        {"a group inserted first", [](MenuShape& s) { return insertGroup(s, 1); }, {{"Menu1", "Item"}, {"A", "a1", "a2", "a3"}, {"B", "b1"}}, 3},
        {"the start-up group removed", [](MenuShape& s) { return removeGroup(s, 2); }, {{"A", "a1", "a2", "a3"}}, 1},
        {"every group removed", [](MenuShape& s) { return removeGroup(s, 1) && removeGroup(s, 1); }, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit);
        // The shape records for each place which group and item of the old bag it comes from, so
        // it fits just the bag it was read from. Both calls to sample() give equal bags, and each
        // case starts from an unedited one.
        MenuShape shape = shapeOf(sample());
        ASSERT_TRUE(c.apply(shape));
        const PropertyBag bag = reshaped(sample(), shape);
        EXPECT_EQ(captionsIn(bag), c.expected);
        EXPECT_EQ(textIn(bag, "MenuStartup", "1"), std::to_string(c.startup)) << "the start-up group follows its group";
        EXPECT_EQ(textIn(bag, "ToolTipText", ""), "kept");
        EXPECT_EQ(textIn(bag, "MenuItemIcon0", ""), "the default icon's entry") << "no item's entry";
    }
    // The key goes with its item.
    MenuShape shape = shapeOf(sample());
    // Place 2 of group B is one past b1, so this move appends. The key has to turn up under 22 and
    // be gone from 12; a copy left behind would give its key to a3, which moves up to that place.
    ASSERT_TRUE(moveItem(shape, {1, 2}, {2, 2}));
    const PropertyBag moved = reshaped(sample(), shape);
    EXPECT_EQ(textIn(moved, "MenuItemKey22", ""), "key of a2");
    EXPECT_EQ(moved.find("MenuItemKey12"), nullptr);
}

TEST(MenuShape, EditsRefuseWhatBreaksALimitOrNamesNothing)
{
    // Six groups of ten items, then one item taken from group 2. That leaves a single free place
    // in the whole shape, {2, 10}, and the refusals below are set around it.
    MenuShape full(MaxGroups, GroupSource{1, std::vector<ItemSource>(MaxItems, ItemSource{1, 1})});
    full[1].items.pop_back();
    const MenuShape before = full;
    EXPECT_FALSE(insertGroup(full, 1)) << "a seventh group";
    EXPECT_FALSE(insertItem(full, 1, 1)) << "an eleventh item";
    EXPECT_FALSE(moveItem(full, {2, 1}, {1, 1})) << "into a full group";
    EXPECT_FALSE(removeGroup(full, 7));
    // Group 2 has nine items: place 10 names none to remove, and an insertion may go to 10 at the
    // furthest, which is why 11 is refused further down.
    EXPECT_FALSE(removeItem(full, 2, 10));
    EXPECT_FALSE(moveGroup(full, 1, 0));
    EXPECT_FALSE(insertItem(full, 2, 11)) << "past the end";
    // A refused edit must leave the shape as it was, with no item taken out of its group before
    // the target turned out to be full.
    EXPECT_EQ(full, before);
    EXPECT_TRUE(moveItem(full, {1, 1}, {2, 10})) << "into the one free place";
}

TEST(OutlineDrop, EachDropSpotGivesItsPlace)
{
    // Groups of 3, 1 and 10 items.
    MenuShape shape = {{1, std::vector<ItemSource>(3)}, {2, std::vector<ItemSource>(1)}, {3, std::vector<ItemSource>(10)}};
    // A row with item 0 is the group's own row. The expected move gives places as they are once
    // the dragged row has been taken out.
    struct Case {
        OutlineRow dragged;
        OutlineRow target;
        DropSpot spot;
        std::optional<OutlineMove> expected;
    };
    // Group 1 dropped above group 3 gets place 2, since group 2 moves up when group 1 leaves. A
    // group dropped on an item row goes by that item's group. An item dropped on a group's row
    // goes to its end, below the row to its start, and above the row to the end of the group
    // before: {2, 1} above group 2 becomes {1, 4}. No move comes from a drop that changes nothing,
    // a full group (3 has ten items), a row that does not exist, or a place above the first group.
    const Case cases[] = {
        {{1, 0}, {3, 0}, DropSpot::Above, OutlineMove{{1, 0}, {2, 0}}},
        {{1, 0}, {3, 0}, DropSpot::Below, OutlineMove{{1, 0}, {3, 0}}},
        {{3, 0}, {1, 0}, DropSpot::Above, OutlineMove{{3, 0}, {1, 0}}},
        {{3, 0}, {1, 2}, DropSpot::On, OutlineMove{{3, 0}, {2, 0}}},
        {{2, 0}, {1, 0}, DropSpot::Below, std::nullopt},
        {{2, 0}, {2, 0}, DropSpot::On, std::nullopt},
        {{1, 1}, {1, 3}, DropSpot::Below, OutlineMove{{1, 1}, {1, 3}}},
        {{1, 3}, {1, 1}, DropSpot::Above, OutlineMove{{1, 3}, {1, 1}}},
        {{1, 3}, {1, 1}, DropSpot::On, OutlineMove{{1, 3}, {1, 1}}},
        {{1, 2}, {1, 2}, DropSpot::Below, std::nullopt},
        {{1, 2}, {2, 1}, DropSpot::Above, OutlineMove{{1, 2}, {2, 1}}},
        {{1, 2}, {2, 0}, DropSpot::Below, OutlineMove{{1, 2}, {2, 1}}},
        {{1, 2}, {2, 0}, DropSpot::On, OutlineMove{{1, 2}, {2, 2}}},
        {{2, 1}, {2, 0}, DropSpot::Above, OutlineMove{{2, 1}, {1, 4}}},
        {{1, 1}, {1, 0}, DropSpot::Above, std::nullopt},
        {{1, 1}, {3, 4}, DropSpot::Above, std::nullopt},
        {{1, 9}, {2, 0}, DropSpot::On, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "group " << c.dragged.group << " item " << c.dragged.item << " to group "
                                        << c.target.group << " item " << c.target.item << " spot " << int(c.spot));
        const std::optional<OutlineMove> move = outlineDrop(shape, c.dragged, c.target, c.spot);
        // Fatal, because the comparison below dereferences c.expected whenever there is a move.
        ASSERT_EQ(move.has_value(), c.expected.has_value());
        if (move) {
            EXPECT_TRUE(*move == *c.expected) << "to group " << move->to.group << " item " << move->to.item;
        }
    }
}

// One new control on a shown canvas, which starts with the group "Menu1" holding one item "Item",
// both current. Adding that control is itself on the undo stack or not as the model decides, so
// the tests compare the stack's count with one taken beforehand instead of with a fixed number.
class DesignModelEdits : public ::testing::Test {
protected:
    DesignModelEdits()
    {
        canvas.resize(600, 400);
        canvas.show();
        id = model.addControl({0, 0});
    }
    // Looked up through the model on each call, so no test holds on to a control across an edit,
    // an undo or a run.
    Stacklet& control() { return *model.widget(id)->control(); }
    Captions captions() { return captionsIn(model.record(id).properties); }

    // Declared before the model, which is given its address: members are destroyed in reverse
    // order, so the canvas outlives the model.
    QWidget canvas;
    DesignModel model{&canvas};
    int id{-1};
};

TEST_F(DesignModelEdits, EveryKindOfChangeUndoesAndRedoesWithItsCurrentGroupAndItem)
{
    const std::string picture = picturetest::makeTempDir() + "/icon.png";
    picturetest::writeFile(picture, picturetest::pngRgba(picturetest::gradientImage(24, 24)));
    struct Case {
        const char* kind;
        std::function<void()> change;
    };
    // The cases build on one another, so their order matters. After the first two, group 2 holds
    // Item and Item2. The captions and the icon go to group 1 and its item, because the selection
    // before them made those current. Moving that item then leaves group 1 empty and group 2 with
    // three items. A case put in between changes what the later ones act on.
    const Case cases[] = {
        {"add a group", [&] { EXPECT_TRUE(addGroup(model, id)); }},
        {"add an item", [&] { EXPECT_TRUE(addItem(model, id)); }},
        {"select a group", [&] { model.setCursor(id, {1, 1}); }},
        {"caption a group", [&] { model.putProperty(id, "MenuCaption", Variant("Mail")); }},
        {"caption an item", [&] { model.putProperty(id, "MenuItemCaption", Variant("Inbox")); }},
        {"an item's icon", [&] { model.putProperty(id, "MenuItemIcon", Variant(LoadPicture(picture).value()), true); }},
        {"move an item", [&] { EXPECT_TRUE(moveItemTo(model, id, {1, 1}, {2, 1})); }},
        {"move a group", [&] { EXPECT_TRUE(moveGroupTo(model, id, 2, 1)); }},
        {"delete an item", [&] { EXPECT_TRUE(deleteItem(model, id, 1, 1)); }},
        {"delete a group", [&] { EXPECT_TRUE(deleteGroup(model, id, 1)); }},
        {"move the control", [&] { model.setGeometry(id, QRect(40, 48, 120, 300)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const ControlState before = model.state(id);
        const int commands = model.undoStack().count();
        c.change();
        // Exactly one new command, or the single undo() below would not lead back to `before`.
        ASSERT_EQ(model.undoStack().count(), commands + 1) << "one undoable change";
        const ControlState after = model.state(id);
        // States are compared as the text of a form with this one control, so whatever would be
        // saved counts, the current group included. The check that the text changed keeps a case
        // that does nothing from passing its undo and redo.
        const std::string afterText = formatForm(Form{{after.record}, {}});
        ASSERT_NE(afterText, formatForm(Form{{before.record}, {}}));
        model.undoStack().undo();
        EXPECT_EQ(formatForm(Form{{model.record(id)}, {}}), formatForm(Form{{before.record}, {}}));
        // The cursor needs its own check: the text above need not show which item is current.
        EXPECT_EQ(model.cursor(id), before.cursor) << "undone, the group and item current before are again";
        model.undoStack().redo();
        EXPECT_EQ(formatForm(Form{{model.record(id)}, {}}), afterText);
        EXPECT_EQ(model.cursor(id), after.cursor);
    }
    // Group 1's item went to group 2, which went first and lost that item, and then group 1 went.
    EXPECT_EQ(captions(), (Captions{{"Mail"}}));
}

TEST_F(DesignModelEdits, ANewGroupOrItemComesAfterTheCurrentOneAndIsCurrent)
{
    ASSERT_TRUE(addItem(model, id));
    EXPECT_EQ(model.cursor(id), (MenuCursor{1, 2}));
    model.setCursor(id, {1, 1});
    // With item 1 current, the new item goes to place 2 and is named "Item2" for it. The earlier
    // "Item2" moves on to place 3 and keeps its caption, hence the same name twice in the check
    // below.
    ASSERT_TRUE(addItem(model, id));
    EXPECT_EQ(model.cursor(id), (MenuCursor{1, 2}));
    EXPECT_EQ(captions(), (Captions{{"Menu1", "Item", "Item2", "Item2"}})) << "named by its place, as the control names new items";
    ASSERT_TRUE(addGroup(model, id));
    EXPECT_EQ(model.cursor(id), (MenuCursor{2, 1}));
    EXPECT_EQ(view::currentGroup(control()), 2) << "the control shows the new group";
    // Two groups exist by now, so four more reach the limit of six.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(addGroup(model, id));
    // A refused addition must not leave an empty step on the undo stack.
    const int commands = model.undoStack().count();
    EXPECT_FALSE(addGroup(model, id)) << "a seventh group";
    EXPECT_EQ(model.undoStack().count(), commands);
}

TEST_F(DesignModelEdits, GroupsSelectedInARowAreOneChangeAndASavedOneStaysSaved)
{
    ASSERT_TRUE(addGroup(model, id));
    ASSERT_TRUE(addGroup(model, id));
    const int commands = model.undoStack().count();
    // Three groups exist and the third is current. Going to 1 and then to 2 joins into one command
    // that leads from 3 to 2, which the undo at the end shows by returning to group 3.
    model.setCursor(id, {1, 1});
    model.setCursor(id, {2, 1});
    EXPECT_EQ(model.undoStack().count(), commands + 1);
    model.markSaved();
    // The command before this one is the saved state, so this selection has to be a command of its
    // own. Joining it would change the saved command and lose the point at which the form counts
    // as unmodified.
    model.setCursor(id, {3, 1});
    EXPECT_TRUE(model.modified()) << "the form stores the current group";
    // This joins the selection just made, and the pair now leads from 2 back to 2. Such a command
    // is taken off the stack, which puts the count and the saved mark back where they were.
    model.setCursor(id, {2, 1});
    EXPECT_FALSE(model.modified()) << "back at the saved group, with nothing to undo of the way there";
    EXPECT_EQ(model.undoStack().count(), commands + 1) << "the saved change itself was not joined";
    model.undoStack().undo();
    EXPECT_EQ(model.cursor(id).group, 3) << "the group current before the first selection";
}

TEST_F(DesignModelEdits, RunModeAndBackKeepTheCurrentGroupAndItem)
{
    ASSERT_TRUE(addGroup(model, id));
    ASSERT_TRUE(addItem(model, id));
    ASSERT_TRUE(addItem(model, id));
    // The three additions already lead here: the new group gives {2, 1}, and the two items {2, 2}
    // and {2, 3}.
    model.setCursor(id, {2, 3});
    model.markSaved();
    const int commands = model.undoStack().count();
    model.enterRun();
    // As a header click would: the control moves its own cursors.
    control().setMenuCur(1);
    EXPECT_EQ(model.cursor(id), (MenuCursor{1, 1}));
    model.leaveRun();
    EXPECT_EQ(model.cursor(id), (MenuCursor{2, 3}));
    EXPECT_EQ(view::currentGroup(control()), 2);
    EXPECT_EQ(control().MenuStartup(), 1) << "the start-up group as it was";
    EXPECT_FALSE(model.modified());
    EXPECT_EQ(model.undoStack().count(), commands) << "no undo entry";
}

} // namespace
} // namespace stacklet
