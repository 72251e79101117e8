/*
 * Tests a single group, its arrows and its items against picture boxes. A group made by a
 * collection takes the button height in force when it was added, while a standalone group is given
 * its surface, image cache and height through setters first. Those values then flow on to the
 * arrows, the header rectangle and a newly inserted item.
 */
#include "model/Menus.h"
#include "stacklet/platform/Gdi.h"

#include <gtest/gtest.h>

namespace stacklet {
namespace {

TEST(ShelfTopMenuItem, IsNeverZero)
{
    Shelf group;
    EXPECT_EQ(group.TopMenuItem(), 1);
    group.setTopMenuItem(3);
    // Zero is ignored, so the 3 stored just before survives.
    group.setTopMenuItem(0);
    EXPECT_EQ(group.TopMenuItem(), 3);
    group.setTopMenuItem(-2);
    EXPECT_EQ(group.TopMenuItem(), -2) << "negative values are stored";
}

// A group's arrows are placed with the header height the group was added
// with, and draw on the group's surface: the up arrow from the top, the down
// arrow from the bottom, 6 pixels in from the right edge.
TEST(ShelfArrows, ArePlacedWithTheGroupsOwnHeightOnItsSurface)
{
    PictureBox surface("picMenu", nullptr);
    surface.setPixelSize(120, 300);
    Menus menus;
    menus.setButtonHeight(18);
    menus.Add("A", 1, &surface);
    menus.setButtonHeight(25);
    menus.Add("B", 2, &surface);
    Shelf& first = *menus.Item(1);
    Shelf& second = *menus.Item(2);

    // Taken before Show draws here: it fills the expected image, so the comparison needs an evenly
    // coloured background. The arrow is 16 pixels wide, so its left edge is 120 - 6 - 16 = 98, and
    // its top is 2 * 18 + 6 = 42.
    const Pixel before = surface.surface().pixel(98, 42);
    first.UpArrow().Show(2);
    EXPECT_EQ(first.UpArrow().ArrowRect(), (Rect{98, 2 * 18 + 6, 114, 2 * 18 + 22}));
    // Drawn on the group's surface: the raised edge (the arrow's picture is empty).
    Surface expected(16, 16, before);
    DeviceContext dc(expected);
    DrawEdge(&dc, Rect{0, 0, 16, 16}, EDGE_RAISED, BF_RECT);
    for (int32_t y = 0; y < 16; ++y)
        for (int32_t x = 0; x < 16; ++x)
            ASSERT_EQ(surface.surface().pixel(98 + x, 42 + y), expected.pixel(x, y)) << x << "," << y;
    first.DownArrow().Show(1);
    EXPECT_EQ(first.DownArrow().ArrowRect(), (Rect{98, 300 - 6 - 18, 114, 300 - 6 - 18 + 16}));
    second.UpArrow().Show(2);
    EXPECT_EQ(second.UpArrow().ArrowRect().top, 2 * 25 + 6) << "the height the second group was added with";

    // The arrows have already been shown, so the new height must be passed on to them: the down
    // arrow's top goes from 276 to 274.
    first.setButtonHeight(20);
    first.DownArrow().Show(1);
    EXPECT_EQ(first.DownArrow().ArrowRect().top, 300 - 6 - 20) << "a new height reaches the arrows";
}

TEST(ShelfButtonTop, SpansTheSurfaceWidth)
{
    PictureBox surface("picMenu", nullptr);
    surface.setPixelSize(120, 300);
    Shelf group;
    // The header's width comes from the surface, so without one the call fails and the rectangle
    // stays all zero.
    EXPECT_FALSE(group.setButtonTop(40)) << "no surface: the failure reaches the caller";
    EXPECT_EQ(group.HeaderRect(), (Rect{0, 0, 0, 0}));
    group.setControl(&surface);
    group.setButtonHeight(18);
    ASSERT_TRUE(group.setButtonTop(40));
    EXPECT_EQ(group.HeaderRect(), (Rect{0, 40, 120, 58}));
    EXPECT_EQ(group.ButtonTop(), 40);
}

TEST(ShelfAddMenuItem, WiresTheNewItemOnlyWhenInserted)
{
    PictureBox surface("picMenu", nullptr);
    PictureBox cache("picCache", nullptr);
    Shelf group;
    group.setControl(&surface);
    group.setImageCache(&cache);
    group.setButtonHeight(18);
    group.AddMenuItem("first", 1, Picture());
    // A group with one item accepts only 1 or 2, so 5 is refused.
    group.AddMenuItem("refused", 5, Picture());
    ASSERT_EQ(group.MenuItemCount(), 1);
    const MenuItem& item = *group.MenuItemItem(1);
    EXPECT_EQ(item.Parent(), &surface);
    EXPECT_EQ(item.Cache(), &cache);
    EXPECT_EQ(item.ButtonHeight(), 18);
    group.DeleteMenuItem(1);
    EXPECT_EQ(group.MenuItemCount(), 0);
}

} // namespace
} // namespace stacklet
