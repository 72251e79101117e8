// Whole gestures through the container: clicks, drags, other buttons,
// double clicks, header presses and arrow clicks, and a container whose
// MenuItemClick handler changes or destroys the control.

#include "control/ControlFixture.h"

#include "stacklet/Events.h"

namespace stacklet::testing {
namespace {

using Lines = std::vector<std::string>;

// Sends mouse gestures to a hosted control and checks three things: the lines its container
// logged, the pixels of the item borders, and the state of the model. The log is read in slices,
// each read returning what came since the last, so a test reads it once to discard lines it does
// not care about. Border state is judged from a single corner pixel, which tells raised, sunken
// and erased apart. The parameterized tests reuse the same layout and let the click handler change
// the control in the middle of a gesture.
class Gestures : public ControlFixture {
protected:
    // 3 groups of 10, 3 and 2 items on 120 × 400, group 2 current: group 2's
    // items sit at 50, 114, 178 (icons), centred at x = 60.
    void SetUp() override
    {
        // The base fixture must be set up first, since configure works on the control it hosts.
        ControlFixture::SetUp();
        configure({10, 3, 2}, 2, 120, 400);
    }
    // An item's icon starts at 64 × j - 32 under one header; 18 adds the second header stacked
    // above group 2, and 16 is half the icon. Item 1 gives 32 + 18 + 16 = 66. Holds only while
    // group 2 is unscrolled.
    Point itemCentre(int j) { return {60, 64 * j - 32 + 18 + 16}; }
    // Counts from 1 within the current group; j must exist, as the result is dereferenced
    // unchecked.
    const MenuItem& item(int j) { return *menus().Item(menus().MenuCur())->MenuItemItem(j); }
    // Reads the border's top left corner: Raised when hovered, black when pressed in, Shadow when
    // erased. The rectangle is fetched on each call, so it follows the item.
    Pixel ringPixel(int j) { return surface().pixel(item(j).BorderRect().left, item(j).BorderRect().top); }
};

constexpr Pixel Raised = opaque(0xDF, 0xDF, 0xDF);

TEST_F(Gestures, AClickRaisesOneEventWithTheBorderRaisedDuringTheHandler)
{
    Pixel during = 0;
    // The handler runs inside the click, the one moment the border can be sampled between the
    // release and the pass that erases it.
    host.setEventHandler([&](DispId, std::span<Variant>) { during = ringPixel(2); });
    host.click(itemCentre(2));
    EXPECT_EQ(newLines(), (Lines{"event MenuItemClick 2 2"}));
    EXPECT_EQ(during, Raised);
    EXPECT_EQ(ringPixel(2), Shadow) << "the last hover pass erased it";
    EXPECT_EQ(item(2).State(), 0);
}

TEST_F(Gestures, ReleasingOnAnotherItemIsNoClickButDraggingBackIs)
{
    host.mouse(MouseAction::Press, 1, 0, itemCentre(1));
    host.mouse(MouseAction::Move, 1, 0, itemCentre(2));
    host.mouse(MouseAction::Release, 1, 0, itemCentre(2));
    EXPECT_TRUE(newLines().empty());
    EXPECT_EQ(ringPixel(2), Raised);
    EXPECT_EQ(ringPixel(1), Shadow);

    host.mouse(MouseAction::Press, 1, 0, itemCentre(1));
    // A point beside the items, so the pointer leaves item 1 without entering another and the
    // press stays alive.
    host.mouse(MouseAction::Move, 1, 0, Point{5, 300});
    EXPECT_EQ(ringPixel(1), Shadow) << "dragged out: erased but still pressed";
    host.mouse(MouseAction::Move, 1, 0, itemCentre(1));
    EXPECT_EQ(surface().pixel(item(1).BorderRect().left, item(1).BorderRect().top), opaque(0, 0, 0)) << "sunken";
    host.mouse(MouseAction::Release, 1, 0, itemCentre(1));
    EXPECT_EQ(newLines(), (Lines{"event MenuItemClick 2 1"}));
}

TEST_F(Gestures, OtherButtonsClickNothingButHoverStillWorks)
{
    for (int16_t button : {int16_t{2}, int16_t{4}}) {
        host.mouse(MouseAction::Press, button, 0, itemCentre(3));
        host.mouse(MouseAction::Release, button, 0, itemCentre(3));
    }
    EXPECT_TRUE(newLines().empty());
    // A move with another button held still raises the border.
    host.mouse(MouseAction::Move, 2, 0, itemCentre(3));
    EXPECT_EQ(ringPixel(3), Raised);
    host.mouse(MouseAction::Move, 0, 3, Point{2, 300});
    EXPECT_EQ(ringPixel(3), Shadow);
}

TEST_F(Gestures, ADoubleClickClicksTwice)
{
    host.doubleClick(itemCentre(1));
    EXPECT_EQ(newLines(), (Lines{"event MenuItemClick 2 1", "event MenuItemClick 2 1"}));
}

TEST_F(Gestures, AHeaderActsOnThePress)
{
    // Headers are 18 high and the last group's sits at the bottom, so 400 - 9 is its middle.
    host.mouse(MouseAction::Press, 1, 0, Point{30, 400 - 9});
    EXPECT_EQ(control().MenuCur(), 3);
    EXPECT_EQ(menus().PaintedMenuCur(), 3) << "switched and painted on the press";
    // Discards the lines of the switch, so the next check sees only the release.
    newLines();
    host.mouse(MouseAction::Release, 1, 0, Point{30, 400 - 9});
    EXPECT_TRUE(newLines().empty()) << "the release reports nothing";
    // With group 3 current its header lies below two others, so its middle is at 18 + 18 + 9 = 45.
    // Pressing it reports changes even though the group stays the same.
    host.mouse(MouseAction::Press, 1, 0, Point{30, 18 + 18 + 9});
    EXPECT_EQ(newLines(), (Lines{"changed MenuCaption", "changed MenuCur"})) << "the current group's own header";
    EXPECT_EQ(control().MenuCur(), 3);
}

TEST_F(Gestures, ArrowClicksScrollByOneAndRepaintTheArrows)
{
    // Group 1 has ten items, too many for the height, so it is the one that shows a down arrow.
    host.mouse(MouseAction::Press, 1, 0, Point{30, 9});
    ASSERT_EQ(control().MenuCur(), 1);
    // Refers to the live group, so the checks after each click see its scrolled state without
    // fetching it again.
    Shelf& group = const_cast<Shelf&>(*menus().Item(1));
    ASSERT_TRUE(group.DownArrow().IsDisplayed());
    const Point down{group.DownArrow().ArrowRect().left + 8, group.DownArrow().ArrowRect().top + 8};
    newLines();
    host.click(down);
    EXPECT_TRUE(newLines().empty()) << "an arrow click raises no event";
    EXPECT_EQ(group.topMenuItemField(), 2);
    EXPECT_TRUE(group.UpArrow().IsDisplayed());
    // Item 2 now stands where item 1 did: 64 × 1 - 32 = 32.
    EXPECT_EQ(group.MenuItemItem(2)->Top(), 32);
    EXPECT_FALSE(group.MenuItemItem(1)->IsPainted());

    // Can only be taken now: the up arrow is displayed once the group has scrolled.
    const Point up{group.UpArrow().ArrowRect().left + 8, group.UpArrow().ArrowRect().top + 8};
    host.click(up);
    EXPECT_EQ(group.topMenuItemField(), 1);
    EXPECT_FALSE(group.UpArrow().IsDisplayed());
    EXPECT_TRUE(group.DownArrow().IsDisplayed());
}

TEST_F(Gestures, ABorderDrawnBeforeTheScrollTravelsWithThePicture)
{
    // 60 wide: the down arrow (38..54, 340..356) overlaps item 6's hit area,
    // so the release that clicks the arrow raises item 6 first.
    configure({10, 3, 2}, 1, 60, 400);
    Shelf& group = const_cast<Shelf&>(*menus().Item(1));
    ASSERT_TRUE(group.DownArrow().IsDisplayed());
    // Kept by value from before the scroll, because the item's own rectangle moves with it.
    const Rect ring6 = group.MenuItemItem(6)->BorderRect();
    const Point both{45, 350};
    host.click(both);
    EXPECT_TRUE(newLines().empty()) << "the arrow click wins: no MenuItemClick";
    EXPECT_EQ(group.topMenuItemField(), 2);
    // One scroll step is one item, 64 rows, so the border drawn at the old place must be found
    // that much higher.
    EXPECT_EQ(surface().pixel(ring6.left, ring6.top - 64), Raised) << "item 6's raised border moved up 64 rows";
    EXPECT_EQ(group.MenuItemItem(6)->BorderRect().top, ring6.top - 64);
}

// The container's handler may do anything to the control; the control must
// stay correct and never touch freed memory (the sanitizer build checks that).
// After a click on item 3 of group 2, a move and a click on item 1 (when a
// control is still there), and an expose, each case pins what the container
// heard and the state the control is left in.
struct HandlerCase {
    const char* name;
    // A plain function pointer, so the lambdas capture nothing and reach the control through the
    // container they are given.
    void (*act)(HeadlessContainer&);
    // Every line of the whole run in order, covering both clicks and whatever the handler itself
    // caused.
    Lines heard;
    bool hosted;         // a control is still hosted
    int32_t groups;      // of the hosted control
    int32_t current;     // its current group
    int32_t items;       // the current group's item count
    std::string caption; // the current group's caption
};

class HandlerChanges : public Gestures, public ::testing::WithParamInterface<HandlerCase> {};

TEST_P(HandlerChanges, LeaveTheStateTheyMade)
{
    const HandlerCase& c = GetParam();
    host.setEventHandler([&](DispId event, std::span<Variant>) {
        // The action runs once per item click, so a case whose second click also lands on an item
        // performs it twice.
        if (event == Event::MenuItemClick)
            c.act(host);
    });
    host.click(itemCentre(3));
    if (host.control()) {
        host.mouse(MouseAction::Move, 0, 0, itemCentre(1));
        host.click(itemCentre(1));
        host.expose();
    }
    EXPECT_EQ(newLines(), c.heard);
    ASSERT_EQ(host.control() != nullptr, c.hosted);
    // Everything below needs a hosted control.
    if (!c.hosted)
        return;
    EXPECT_EQ(control().MenusMax(), c.groups);
    EXPECT_EQ(menus().Count(), c.groups);
    EXPECT_EQ(menus().MenuCur(), c.current);
    EXPECT_EQ(menus().PaintedMenuCur(), c.current) << "the expose painted the current group";
    const Shelf* group = menus().Item(c.current);
    // With no groups the current group is 0 and there is no item to fetch, so null is the expected
    // answer and the rest is skipped.
    ASSERT_EQ(group != nullptr, c.groups > 0);
    if (!group)
        return;
    EXPECT_EQ(group->MenuItemCount(), c.items);
    EXPECT_EQ(group->Caption(), c.caption);
    // Every release ends the press, and the click's last pass erased the border.
    EXPECT_EQ(group->menuItems().PressedItem(), 0);
    for (int32_t j = 1; j <= group->MenuItemCount(); ++j) {
        EXPECT_EQ(group->MenuItemItem(j)->State(), 0) << "item " << j;
        EXPECT_FALSE(group->MenuItemItem(j)->IsPressed()) << "item " << j;
    }
}

// The second click decides how much each case hears. With all groups removed it hits nothing, so
// one event is logged; with the items cut to one, item 1 is still there and the handler runs
// again, reporting MenuItemsMax a second time though the count stays 1.
INSTANTIATE_TEST_SUITE_P(
    Handlers, HandlerChanges,
    ::testing::Values(
        HandlerCase{"removes every group",
                    [](HeadlessContainer& h) { h.control()->setMenusMax(0); },
                    {"event MenuItemClick 2 3", "changed MenuCur", "changed MenusMax"},
                    true, 0, 0, 0, ""},
        HandlerCase{"removes the clicked item",
                    [](HeadlessContainer& h) { h.control()->setMenuItemsMax(1); },
                    {"event MenuItemClick 2 3", "changed MenuItemsMax", "event MenuItemClick 2 1",
                     "changed MenuItemsMax"},
                    true, 3, 2, 1, "Menu2"},
        HandlerCase{"switches group and renames",
                    [](HeadlessContainer& h) {
                        // The group is switched first because the caption setters act on the
                        // current group. The second click then lands in group 1, hence
                        // "MenuItemClick 1 1".
                        h.control()->setMenuCur(1);
                        h.control()->setMenuCaption("Renamed");
                        h.control()->setMenuItemCaption("Item renamed");
                    },
                    {"event MenuItemClick 2 3", "changed MenuCaption", "changed MenuCur", "changed MenuCaption",
                     "changed MenuItemCaption", "event MenuItemClick 1 1", "changed MenuCaption", "changed MenuCur",
                     "changed MenuCaption", "changed MenuItemCaption"},
                    true, 3, 1, 10, "Renamed"},
        HandlerCase{"shows a range message",
                    [](HeadlessContainer& h) { h.control()->setMenusMax(9); },
                    {"event MenuItemClick 2 3", "beep", "msgbox \"MenusMax must be between 0 and 6\"",
                     "event MenuItemClick 2 1", "beep", "msgbox \"MenusMax must be between 0 and 6\""},
                    true, 3, 2, 3, "Menu2"},
        HandlerCase{"releases the control",
                    [](HeadlessContainer& h) { h.releaseControl(); },
                    {"event MenuItemClick 2 3"},
                    false, 0, 0, 0, ""},
        // The new control has not been sized: the second click lands on nothing.
        HandlerCase{"replaces the control",
                    [](HeadlessContainer& h) { h.newControl(); },
                    {"event MenuItemClick 2 3", "changed MenuCaption", "changed MenusMax", "changed MenuCaption",
                     "changed MenuCur", "changed MenuStartup"},
                    true, 1, 1, 1, "Menu1"}),
    [](const auto& info) {
        std::string name = info.param.name;
        // Test names may not contain spaces: "removes every group" becomes "removes_every_group".
        // The case names must stay distinct after this.
        for (char& c : name)
            if (c == ' ')
                c = '_';
        return name;
    });

TEST_F(Gestures, AHandlerThatRemovesTheItemsLeavesNoBorderBehind)
{
    host.setEventHandler([&](DispId, std::span<Variant>) { control().setMenuItemsMax(1); });
    host.click(itemCentre(3));
    EXPECT_EQ(menus().Item(2)->MenuItemCount(), 1);
    // Repaints before the move, so a border left behind by the removed item would have to come
    // from the control's own state.
    host.expose();
    host.mouse(MouseAction::Move, 0, 0, itemCentre(3));
    // The corner where item 3's border was, 2 pixels outside its icon: 60 - 16 - 2 = 42 across and
    // 192 - 32 + 18 - 2 = 176 down. It is computed by hand because the item no longer exists to
    // ask.
    EXPECT_EQ(surface().pixel(42, 64 * 3 - 32 + 18 - 2), Shadow) << "nothing hovers where item 3 was";
}

} // namespace
} // namespace stacklet::testing
