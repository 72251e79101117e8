// MenuCur may be any Long, also one that names no group: painting and group
// switches stay bounded by the real groups and the surface, and draw what a
// number just far enough outside the groups draws; a header press selects its
// group whatever was current.

#include "ControlFixture.h"

#include <climits>
#include <functional>

namespace stacklet::testing {
namespace {

constexpr int W = 120, H = 300;

// The surface of a fresh three-group control at W × H after `steps`.
Surface surfaceAfter(const std::function<void(HeadlessContainer&, Stacklet&)>& steps)
{
    HeadlessContainer host;
    host.newControl();
    host.size(W, H);
    host.control()->setMenusMax(3);
    steps(host, *host.control());
    return host.control()->picMenu().surface();
}

// Each current group in turn, put and repainted twice.
Surface paintedWith(std::initializer_list<int32_t> currents)
{
    return surfaceAfter([&](HeadlessContainer&, Stacklet& control) {
        for (const int32_t current : currents) {
            control.setMenuCur(current);
            control.Refresh();
            control.Refresh();
        }
    });
}

struct FarCase {
    const char* name;
    std::initializer_list<int32_t> far;
    // 40 groups past either end already stacks every visible header.
    std::initializer_list<int32_t> near;
};

TEST(AnyCurrentGroup, AFarNumberPaintsAndSwitchesAsANearOneOutsideTheGroups)
{
    const FarCase cases[] = {
        {"largest", {INT_MAX}, {40}},
        {"smallest", {INT_MIN}, {-40}},
        {"hundred million", {100000000}, {40}},
        {"from the largest to group 1", {INT_MAX, 1}, {40, 1}},
        {"from the smallest to group 2", {INT_MIN, 2}, {-40, 2}},
        {"from group 1 to the largest", {1, INT_MAX}, {1, 40}},
        {"from group 3 to the smallest", {3, INT_MIN}, {3, -40}},
        {"from the smallest to the largest", {INT_MIN, INT_MAX}, {-40, 40}},
    };
    for (const FarCase& c : cases) {
        const Surface far = paintedWith(c.far);
        EXPECT_EQ(rowsDiffer(far, 0, rows(paintedWith(c.near), 0, H)), "") << c.name;
    }
}

TEST(AnyCurrentGroup, AnItemCountPutWithAFarCurrentGroupReturns)
{
    const Surface far = surfaceAfter([](HeadlessContainer&, Stacklet& control) {
        control.setMenuCur(100000000);
        control.setMenuItemsMax(3);
        control.setMenuItemsMax(0);
    });
    EXPECT_EQ(rowsDiffer(far, 0, rows(paintedWith({40}), 0, H)), "");
}

struct NoGroupCase {
    const char* name;
    std::function<void(Stacklet&)> leaveNoGroupCurrent;
};

TEST(AnyCurrentGroup, AHeaderPressSelectsItsGroupWhateverWasCurrent)
{
    const NoGroupCase cases[] = {
        {"no groups, then three", [](Stacklet& c) { c.setMenusMax(0), c.setMenusMax(3); }},
        {"above the count", [](Stacklet& c) { c.setMenuCur(9), c.Refresh(); }},
        {"below 1", [](Stacklet& c) { c.setMenuCur(-5), c.Refresh(); }},
        {"the largest", [](Stacklet& c) { c.setMenuCur(INT_MAX), c.Refresh(); }},
    };
    for (const NoGroupCase& c : cases) {
        int32_t selected = 0;
        const Surface pressed = surfaceAfter([&](HeadlessContainer& host, Stacklet& control) {
            c.leaveNoGroupCurrent(control);
            const Rect header = privateOf(control).shownMenus().Item(1)->HeaderRect();
            host.click(Point{header.left + header.width() / 2, header.top + header.height() / 2});
            selected = control.MenuCur();
        });
        EXPECT_EQ(selected, 1) << c.name;
        // The headers slid to where a static paint of group 1 puts them, with
        // no header left behind in the item area.
        EXPECT_EQ(rowsDiffer(pressed, 0, rows(paintedWith({1}), 0, H)), "") << c.name;
    }
}

} // namespace
} // namespace stacklet::testing
