/*
 * Checks how the group and item collections insert, look up, delete and total their members.
 * Positions count from 1, while a member's Index is the number it was added with, so the two can
 * drift apart. The helper menusWith() builds groups whose position and Index agree, and layout()
 * joins each caption with its Index, so one comparison covers both order and numbering. A refused
 * position shows up as a null pointer, an empty caption or an unchanged collection.
 */
#include "model/Menus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace stacklet {
namespace {

// Captions of the groups in collection order, with their Index.
std::vector<std::string> layout(const Menus& menus)
{
    std::vector<std::string> out;
    for (const auto& group : menus.Groups())
        out.push_back(group->Caption() + "#" + std::to_string(group->Index()));
    return out;
}

Menus menusWith(int count)
{
    Menus menus;
    // Each number is the current count plus one, which appends, so G1 to Gn end up in order.
    for (int i = 1; i <= count; ++i)
        menus.Add("G" + std::to_string(i), i, nullptr);
    return menus;
}

struct InsertCase {
    int existing;
    int32_t number;
    std::vector<std::string> expected;
};

class InsertionRule : public ::testing::TestWithParam<InsertCase> {};

TEST_P(InsertionRule, PlacesOrRefusesByNumber)
{
    const InsertCase& c = GetParam();
    Menus menus = menusWith(c.existing);
    const auto added = menus.Add("New", c.number, nullptr);
    ASSERT_NE(added, nullptr) << "the new group is returned even when it was not inserted";
    EXPECT_EQ(added->Index(), c.number);
    EXPECT_EQ(layout(menus), c.expected) << "existing " << c.existing << ", number " << c.number;
}

// With four groups, 1 to 5 are accepted and numbers outside that are refused. The new group keeps
// its number and the others keep theirs, so adding at 3 leaves two groups with Index 3.
INSTANTIATE_TEST_SUITE_P(
    Groups, InsertionRule,
    ::testing::Values(
        InsertCase{4, 5, {"G1#1", "G2#2", "G3#3", "G4#4", "New#5"}}, // count + 1 appends
        InsertCase{4, 1, {"New#1", "G1#1", "G2#2", "G3#3", "G4#4"}}, // before the first, no renumbering
        InsertCase{4, 3, {"G1#1", "G2#2", "New#3", "G3#3", "G4#4"}}, // after position 2
        InsertCase{4, 0, {"G1#1", "G2#2", "G3#3", "G4#4"}},
        InsertCase{4, -2, {"G1#1", "G2#2", "G3#3", "G4#4"}},
        InsertCase{4, 6, {"G1#1", "G2#2", "G3#3", "G4#4"}},
        InsertCase{4, 9, {"G1#1", "G2#2", "G3#3", "G4#4"}},
        InsertCase{0, 7, {"New#7"}}, // an empty collection takes any number
        InsertCase{0, -3, {"New#-3"}}));

TEST(MenuItemsInsertion, FollowsTheSameRule)
{
    MenuItems items;
    items.Add("a", 1, 18, Picture());
    items.Add("b", 2, 18, Picture());
    items.Add("c", 2, 18, Picture()); // after position 1
    // Three items accept 1 to 4, so 9 is refused and the count stays 3.
    items.Add("lost", 9, 18, Picture());
    ASSERT_EQ(items.Count(), 3);
    EXPECT_EQ(items.Item(1)->Caption(), "a");
    EXPECT_EQ(items.Item(2)->Caption(), "c");
    EXPECT_EQ(items.Item(3)->Caption(), "b");
    EXPECT_EQ(items.Item(2)->ButtonHeight(), 18);
}

TEST(MenusLookup, RefusesPositionsOutsideTheCollection)
{
    Menus menus = menusWith(3);
    EXPECT_EQ(menus.Item(0), nullptr);
    EXPECT_EQ(menus.Item(-1), nullptr);
    EXPECT_EQ(menus.Item(4), nullptr);
    ASSERT_NE(menus.Item(3), nullptr);
    EXPECT_EQ(menus.Item(3)->Caption(), "G3");
    EXPECT_EQ(menus.Caption(9), "");
    menus.setCaption(9, "ignored");
    menus.setCaption(2, "Renamed");
    EXPECT_EQ(menus.Caption(2), "Renamed");
}

TEST(MenusLookup, DeleteRemovesOnlyThatPositionWithoutRenumbering)
{
    Menus menus = menusWith(3);
    // G3 moves up to position 2 but keeps Index 3; the second call names no existing position and
    // changes nothing.
    menus.Delete(2);
    menus.Delete(7);
    EXPECT_EQ(layout(menus), (std::vector<std::string>{"G1#1", "G3#3"}));
}

TEST(MenusTotals, SumsTheItemsOfEveryGroup)
{
    Menus empty;
    EXPECT_EQ(empty.TotalMenuItems(), 0);
    Menus menus = menusWith(3);
    // The middle group stays empty, so the sum 3 + 0 + 10 also covers a group that adds nothing.
    const int counts[] = {3, 0, 10};
    for (int g = 1; g <= 3; ++g)
        for (int i = 1; i <= counts[g - 1]; ++i)
            menus.Item(g)->AddMenuItem("x", i, Picture());
    EXPECT_EQ(menus.TotalMenuItems(), 13);
}

} // namespace
} // namespace stacklet
