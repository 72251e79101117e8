// After an arrow click, the animated band and the repaint that follows must
// leave exactly what a static paint of the new first item on an erased surface
// gives: the items moved as pixels to their places, the item that came into
// view painted, the arrows shown or hidden as they now apply.

#include "control/ControlFixture.h"

#include <ostream>

namespace stacklet::testing {
namespace {

enum class Click { Down, Up };

struct ScrollCase {
    const char* name;
    std::vector<int> itemCounts;
    int current;
    std::vector<Click> clicks;
    int32_t firstShown; // the current group's first shown item afterwards

    friend void PrintTo(const ScrollCase& c, std::ostream* os) { *os << c.name; }
};

class ItemScroll : public ControlFixture, public ::testing::WithParamInterface<ScrollCase> {
protected:
    Shelf& group() { return *menus().Item(menus().MenuCur()); }
    // The pointer stays on the clicked arrow, so no item is left hovered.
    void click(Arrow& arrow)
    {
        ASSERT_TRUE(arrow.IsDisplayed());
        const Rect& r = arrow.ArrowRect();
        host.click(Point{r.left + 8, r.top + 8});
    }
};

TEST_P(ItemScroll, EndsExactlyWhereAStaticPaintWouldPutEverything)
{
    const ScrollCase& c = GetParam();
    configure(c.itemCounts, c.current, 120, 400);
    for (Click which : c.clicks)
        click(which == Click::Down ? group().DownArrow() : group().UpArrow());
    ASSERT_EQ(group().topMenuItemField(), c.firstShown);

    const std::vector<Pixel> scrolled = rows(surface(), 0, 400);
    host.expose();
    EXPECT_EQ(rowsDiffer(surface(), 0, scrolled), "") << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ItemScroll,
    ::testing::Values(ScrollCase{"one_down", {10, 3, 2}, 1, {Click::Down}, 2},
                      ScrollCase{"down_and_back", {10, 3, 2}, 1, {Click::Down, Click::Up}, 1},
                      ScrollCase{"three_down_one_up", {10, 3, 2}, 1, {Click::Down, Click::Down, Click::Down, Click::Up},
                                 3},
                      ScrollCase{"middle_group", {3, 10, 2}, 2, {Click::Down, Click::Down}, 3},
                      ScrollCase{"last_group_reaches_the_bottom", {3, 2, 10}, 3, {Click::Down}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace stacklet::testing
