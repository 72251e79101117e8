#include "model/Menus.h"

#include <gtest/gtest.h>

namespace stacklet {
namespace {

TEST(MenuItemGeometry, RightAndBottomFollowTheIcon)
{
    MenuItem item;
    item.setLeft(10);
    item.setTop(100);
    EXPECT_EQ(item.Right(), 42);
    EXPECT_EQ(item.Bottom(), 132);
}

TEST(ShelfTopMenuItem, IsNeverZero)
{
    Shelf group;
    EXPECT_EQ(group.TopMenuItem(), 1);
    group.setTopMenuItem(3);
    group.setTopMenuItem(0);
    EXPECT_EQ(group.TopMenuItem(), 3);
    group.setTopMenuItem(-2);
    EXPECT_EQ(group.TopMenuItem(), -2) << "negative values are stored";
}

TEST(ShelfButtonHeight, ReachesBothArrowsButNotFromMenus)
{
    Menus menus;
    menus.setButtonHeight(18);
    menus.Add("A", 1, nullptr);
    menus.setButtonHeight(25);
    menus.Add("B", 2, nullptr);
    EXPECT_EQ(menus.Item(1)->ButtonHeight(), 18);
    EXPECT_EQ(menus.Item(2)->ButtonHeight(), 25);
    EXPECT_EQ(menus.Item(1)->UpArrow().ButtonHeight(), 18);
    EXPECT_EQ(menus.Item(1)->DownArrow().ButtonHeight(), 18);
    menus.Item(1)->setButtonHeight(20);
    EXPECT_EQ(menus.Item(1)->UpArrow().ButtonHeight(), 20);
    EXPECT_EQ(menus.Item(1)->DownArrow().ButtonHeight(), 20);
}

TEST(ShelfControl, BothArrowsShareTheSurface)
{
    PictureBox surface("picMenu", nullptr);
    Menus menus;
    menus.Add("A", 1, &surface);
    const Shelf& group = *menus.Item(1);
    EXPECT_EQ(group.Control(), &surface);
    EXPECT_EQ(group.UpArrow().Parent(), &surface);
    EXPECT_EQ(group.DownArrow().Parent(), &surface);
    EXPECT_EQ(group.UpArrow().ArrowType(), 1);
    EXPECT_EQ(group.DownArrow().ArrowType(), -1);
}

TEST(ShelfButtonTop, SpansTheSurfaceWidth)
{
    PictureBox surface("picMenu", nullptr);
    surface.setPixelSize(120, 300);
    Shelf group;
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
