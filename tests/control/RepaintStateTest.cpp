// What a repaint keeps and records besides its pixels: a press held on an
// arrow, the group-count flag of a paint that does not draw a switch, and
// the device size of boxes not yet drawn.

#include "control/ControlFixture.h"

namespace stacklet::testing {
namespace {

class RepaintState : public ControlFixture {};

// A window uncovered while the user holds the down arrow: the repaint raises
// the arrow, moving back onto it presses it again, and the release scrolls.
TEST_F(RepaintState, APressHeldOnAnArrowOutlivesAnExpose)
{
    host.size(120, 300);
    control().setMenuItemsMax(10);
    const Arrow& down = menus().Item(1)->DownArrow();
    ASSERT_TRUE(down.IsDisplayed());
    const Rect arrow = down.ArrowRect();
    const Point on{arrow.left + 8, arrow.top + 8};
    host.mouse(MouseAction::Press, MouseButtons::LeftButton, 0, on);
    host.mouse(MouseAction::Move, MouseButtons::LeftButton, 0, Point{5, 200});
    host.mouse(MouseAction::Move, MouseButtons::LeftButton, 0, on);
    host.expose();
    EXPECT_TRUE(menus().Item(1)->DownArrow().IsPressed());
    EXPECT_EQ(menus().Item(1)->DownArrow().BorderState(), Border::Raised);
    host.mouse(MouseAction::Move, MouseButtons::LeftButton, 0, Point{on.x + 1, on.y + 1});
    EXPECT_EQ(menus().Item(1)->DownArrow().BorderState(), Border::Sunken);
    host.mouse(MouseAction::Release, MouseButtons::LeftButton, 0, Point{on.x + 1, on.y + 1});
    EXPECT_EQ(menus().Item(1)->topMenuItemField(), 2);
}

// Only a paint that does not switch groups consumes NumberOfMenusChanged,
// also when the picture was erased (here by item caption puts while hidden)
// and the paint is drawn statically for that: the next static paint clears.
TEST_F(RepaintState, APaintThatWouldSwitchGroupsLeavesTheGroupCountFlag)
{
    control().setMenusMax(3);
    control().picMenu().setVisible(false);
    control().setMenuCaption("t9");
    control().setMenuCur(7);
    control().setMenusMax(4);
    control().setMenuItemsMax(0);
    control().setMenuItemsMax(4);
    control().setMenuItemCur(2);
    control().picMenu().setVisible(true);
    control().Refresh();
    EXPECT_EQ(menus().PaintedMenuCur(), 7);
    EXPECT_TRUE(menus().NumberOfMenusChanged());
    control().Refresh();
    EXPECT_FALSE(menus().NumberOfMenusChanged());
}

TEST(RepaintScale, ABoxNotYetSizedHasTheDeviceSizeOfItsScale)
{
    HeadlessContainer host;
    host.setDeviceScale(2);
    host.newControl();
    const ControlPixels pixels = host.control()->pixels();
    EXPECT_EQ(pixels.menu.width(), 116);
    EXPECT_EQ(pixels.menu.height(), 104);
    EXPECT_EQ(pixels.cache.width(), pixels.menu.width());
}

} // namespace
} // namespace stacklet::testing
