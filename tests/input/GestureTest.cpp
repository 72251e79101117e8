// Whole gestures through the container: clicks, drags, other buttons,
// double clicks, header presses and arrow clicks, and a container whose
// MenuItemClick handler changes or destroys the control.

#include "control/ControlFixture.h"

#include "stacklet/Events.h"

namespace stacklet::testing {
namespace {

using Lines = std::vector<std::string>;

class Gestures : public ControlFixture {
protected:
    // 3 groups of 10, 3 and 2 items on 120 × 400, group 2 current: group 2's
    // items sit at 50, 114, 178 (icons), centred at x = 60.
    void SetUp() override
    {
        ControlFixture::SetUp();
        configure({10, 3, 2}, 2, 120, 400);
    }
    Point itemCentre(int j) { return {60, 64 * j - 32 + 18 + 16}; }
    const MenuItem& item(int j) { return *menus().Item(menus().MenuCur())->MenuItemItem(j); }
    Pixel ringPixel(int j) { return surface().pixel(item(j).BorderRect().left, item(j).BorderRect().top); }
};

constexpr Pixel Raised = opaque(0xDF, 0xDF, 0xDF);

TEST_F(Gestures, AClickRaisesOneEventWithTheBorderRaisedDuringTheHandler)
{
    Pixel during = 0;
    host.setEventHandler([&](DispId, std::span<Variant>) { during = ringPixel(2); });
    host.click(itemCentre(2));
    EXPECT_EQ(newLines(), (Lines{"event MenuItemClick 2 2"}));
    EXPECT_EQ(during, Raised);
    EXPECT_EQ(ringPixel(2), Shadow) << "the last hover pass erased it";
    EXPECT_EQ(item(2).State(), 0);
}

TEST_F(Gestures, ReleasingOnAnotherItemIsNoClickButDraggingBackIs)
{
    host.mouse(MouseEvent::Down, 1, 0, itemCentre(1));
    host.mouse(MouseEvent::Move, 1, 0, itemCentre(2));
    host.mouse(MouseEvent::Up, 1, 0, itemCentre(2));
    EXPECT_TRUE(newLines().empty());
    EXPECT_EQ(ringPixel(2), Raised);
    EXPECT_EQ(ringPixel(1), Shadow);

    host.mouse(MouseEvent::Down, 1, 0, itemCentre(1));
    host.mouse(MouseEvent::Move, 1, 0, Point{5, 300});
    EXPECT_EQ(ringPixel(1), Shadow) << "dragged out: erased but still pressed";
    host.mouse(MouseEvent::Move, 1, 0, itemCentre(1));
    EXPECT_EQ(surface().pixel(item(1).BorderRect().left, item(1).BorderRect().top), opaque(0, 0, 0)) << "sunken";
    host.mouse(MouseEvent::Up, 1, 0, itemCentre(1));
    EXPECT_EQ(newLines(), (Lines{"event MenuItemClick 2 1"}));
}

TEST_F(Gestures, OtherButtonsClickNothingButHoverStillWorks)
{
    for (int16_t button : {int16_t{2}, int16_t{4}}) {
        host.mouse(MouseEvent::Down, button, 0, itemCentre(3));
        host.mouse(MouseEvent::Up, button, 0, itemCentre(3));
    }
    EXPECT_TRUE(newLines().empty());
    host.mouse(MouseEvent::Move, 2, 0, itemCentre(3));
    EXPECT_EQ(ringPixel(3), Raised);
    host.mouse(MouseEvent::Move, 0, 3, Point{2, 300});
    EXPECT_EQ(ringPixel(3), Shadow);
}

TEST_F(Gestures, ADoubleClickClicksTwice)
{
    host.doubleClick(itemCentre(1));
    EXPECT_EQ(newLines(), (Lines{"event MenuItemClick 2 1", "event MenuItemClick 2 1"}));
}

TEST_F(Gestures, AHeaderActsOnThePress)
{
    host.mouse(MouseEvent::Down, 1, 0, Point{30, 400 - 9});
    EXPECT_EQ(control().MenuCur(), 3);
    EXPECT_EQ(menus().PaintedMenuCur(), 3) << "switched and painted on the press";
    newLines();
    host.mouse(MouseEvent::Up, 1, 0, Point{30, 400 - 9});
    EXPECT_TRUE(newLines().empty()) << "the release reports nothing";
    host.mouse(MouseEvent::Down, 1, 0, Point{30, 18 + 18 + 9});
    EXPECT_EQ(newLines(), (Lines{"changed MenuCaption", "changed MenuCur"})) << "the current group's own header";
    EXPECT_EQ(control().MenuCur(), 3);
}

TEST_F(Gestures, ArrowClicksScrollByOneAndRepaintTheArrows)
{
    host.mouse(MouseEvent::Down, 1, 0, Point{30, 9});
    ASSERT_EQ(control().MenuCur(), 1);
    Shelf& group = const_cast<Shelf&>(*menus().Item(1));
    ASSERT_TRUE(group.DownArrow().IsDisplayed());
    const Point down{group.DownArrow().ArrowRect().left + 8, group.DownArrow().ArrowRect().top + 8};
    newLines();
    host.click(down);
    EXPECT_TRUE(newLines().empty()) << "an arrow click raises no event";
    EXPECT_EQ(group.topMenuItemField(), 2);
    EXPECT_TRUE(group.UpArrow().IsDisplayed());
    EXPECT_EQ(group.MenuItemItem(2)->Top(), 32);
    EXPECT_FALSE(group.MenuItemItem(1)->IsPainted());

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
    const Rect ring6 = group.MenuItemItem(6)->BorderRect();
    const Point both{45, 350};
    host.click(both);
    EXPECT_TRUE(newLines().empty()) << "the arrow click wins: no MenuItemClick";
    EXPECT_EQ(group.topMenuItemField(), 2);
    EXPECT_EQ(surface().pixel(ring6.left, ring6.top - 64), Raised) << "item 6's raised border moved up 64 rows";
    EXPECT_EQ(group.MenuItemItem(6)->BorderRect().top, ring6.top - 64);
}

// The container's handler may do anything to the control; the control must
// stay correct and never touch freed memory (the sanitizer build checks that).
struct HandlerCase {
    const char* name;
    void (*act)(HeadlessContainer&);
};

class HandlerChanges : public Gestures, public ::testing::WithParamInterface<HandlerCase> {};

TEST_P(HandlerChanges, TheControlSurvivesWhateverTheHandlerDoes)
{
    host.setEventHandler([&](DispId event, std::span<Variant>) {
        if (event == Event::MenuItemClick)
            GetParam().act(host);
    });
    host.click(itemCentre(3));
    if (host.control()) {
        host.mouse(MouseEvent::Move, 0, 0, itemCentre(1));
        host.click(itemCentre(1));
        host.expose();
    }
    SUCCEED() << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Handlers, HandlerChanges,
    ::testing::Values(
        HandlerCase{"removes every group", [](HeadlessContainer& h) { h.control()->setMenusMax(0); }},
        HandlerCase{"removes the clicked item",
                    [](HeadlessContainer& h) { h.control()->setMenuItemsMax(1); }},
        HandlerCase{"switches group and renames",
                    [](HeadlessContainer& h) {
                        h.control()->setMenuCur(1);
                        h.control()->setMenuCaption("Renamed");
                        h.control()->setMenuItemCaption("Item renamed");
                    }},
        HandlerCase{"shows a range message", [](HeadlessContainer& h) { h.control()->setMenusMax(9); }},
        HandlerCase{"releases the control", [](HeadlessContainer& h) { h.releaseControl(); }},
        HandlerCase{"replaces the control", [](HeadlessContainer& h) { h.newControl(); }}),
    [](const auto& info) {
        std::string name = info.param.name;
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
    host.expose();
    host.mouse(MouseEvent::Move, 0, 0, itemCentre(3));
    EXPECT_EQ(surface().pixel(42, 64 * 3 - 32 + 18 - 2), Shadow) << "nothing hovers where item 3 was";
}

} // namespace
} // namespace stacklet::testing
