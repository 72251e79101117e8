// The picture does not depend on the order in which a container sizes, shows
// and configures the control: each order below ends with the surface that the
// plain order (size first, then configure) gives.

#include "ControlFixture.h"

#include <functional>

namespace stacklet::testing {
namespace {

using Steps = std::function<void(HeadlessContainer&, Stacklet&)>;

Surface surfaceAfter(const Steps& steps)
{
    HeadlessContainer host;
    host.newControl();
    steps(host, *host.control());
    return host.control()->picMenu().surface();
}

void mailAndCalendar(HeadlessContainer&, Stacklet& control)
{
    control.setMenusMax(2);
    control.setMenuCur(1);
    control.setMenuCaption("Mail");
    control.setMenuCur(2);
    control.setMenuCaption("Calendar");
    control.setMenuCur(1);
}

// Three groups, the third made current while the menu is hidden.
void switchedWhileHidden(HeadlessContainer& host, Stacklet& control)
{
    host.size(120, 300);
    control.setMenusMax(3);
    control.picMenu().setVisible(false);
    control.setMenuCur(3);
    control.picMenu().setVisible(true);
}

struct OrderCase {
    const char* name;
    Steps steps;
    Steps plain;
};

TEST(PaintOrder, EveryOrderEndsWithThePictureOfThePlainOrder)
{
    const Steps threeGroupsOnTheThird = [](HeadlessContainer& host, Stacklet& control) {
        host.size(120, 300);
        control.setMenusMax(3);
        control.setMenuCur(3);
    };
    const OrderCase cases[] = {
        {"configured before the first size",
         [](HeadlessContainer& host, Stacklet& control) {
             mailAndCalendar(host, control);
             host.size(140, 300);
         },
         [](HeadlessContainer& host, Stacklet& control) {
             host.size(140, 300);
             mailAndCalendar(host, control);
         }},
        {"a group switch while hidden, then a size",
         [](HeadlessContainer& host, Stacklet& control) {
             switchedWhileHidden(host, control);
             host.size(120, 300);
         },
         threeGroupsOnTheThird},
        {"a group switch while hidden, then an expose",
         [](HeadlessContainer& host, Stacklet& control) {
             switchedWhileHidden(host, control);
             host.expose();
         },
         threeGroupsOnTheThird},
        // The down arrow shown for the cut items at the smaller size is not
        // hidden again at its old place, which now lies in the item area.
        {"grown after an arrow was shown",
         [](HeadlessContainer& host, Stacklet& control) {
             host.size(120, 200);
             control.setMenusMax(2);
             control.setMenuItemsMax(3);
             host.size(120, 300);
         },
         [](HeadlessContainer& host, Stacklet& control) {
             host.size(120, 300);
             control.setMenusMax(2);
             control.setMenuItemsMax(3);
         }},
    };
    for (const OrderCase& c : cases) {
        const Surface got = surfaceAfter(c.steps);
        const Surface plain = surfaceAfter(c.plain);
        ASSERT_EQ(got.height(), plain.height()) << c.name;
        EXPECT_EQ(rowsDiffer(got, 0, rows(plain, 0, plain.height())), "") << c.name;
    }
}

TEST(PaintOrder, AnItemAreaTooLowForAnArrowLeavesTheHeadersWhole)
{
    // Two groups at 58 × 52 leave 16 rows between the headers: the down arrow,
    // 24 rows with its gap to the clip line, would lie on group 1's header.
    auto twoGroupsAt = [](int height) {
        return surfaceAfter([height](HeadlessContainer& host, Stacklet& control) {
            host.size(58, height);
            control.setMenusMax(2);
            control.setMenuItemsMax(4);
        });
    };
    const Surface low = twoGroupsAt(52);
    const Surface tall = twoGroupsAt(300);
    EXPECT_EQ(rowsDiffer(low, 0, rows(tall, 0, 18)), "") << "group 1's header";
    EXPECT_EQ(rowsDiffer(low, 34, rows(tall, 282, 18)), "") << "group 2's header";
}

} // namespace
} // namespace stacklet::testing
