// Two controls in one process share nothing: whatever one of them is told
// (properties, icons, a group switch, hovering, scrolling, a resize), the
// other's surface, image cache and menu state stay exactly as they were.

#include "control/StackletPrivate.h"
#include "host/headless/HeadlessContainer.h"
#include "model/Menus.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace stacklet::testing {
namespace {

void configure(HeadlessContainer& host)
{
    host.newControl();
    host.size(120, 300);
    Stacklet& control = *host.control();
    control.setMenusMax(2);
    control.setMenuCur(2);
    control.setMenuItemsMax(3);
    control.setMenuCur(1);
    control.setMenuItemsMax(8);
    host.expose();
}

// Every drawing and hit-testing field of the menus, as text a failure can show.
std::string modelOf(Stacklet& control)
{
    std::ostringstream out;
    const Menus& menus = privateOf(control).shownMenus();
    out << "cur " << menus.MenuCur() << " painted " << menus.PaintedMenuCur() << " tip '" << control.ToolTipText()
        << "'\n";
    for (const auto& group : menus.Groups()) {
        out << group->Caption() << " top " << group->topMenuItemField() << " header " << group->HeaderRect().top
            << " arrows " << group->UpArrow().IsDisplayed() << group->DownArrow().IsDisplayed() << '\n';
        for (int32_t j = 1; j <= group->MenuItemCount(); ++j) {
            const MenuItem& item = *group->MenuItemItem(j);
            out << "  " << item.Caption() << " at " << item.Left() << "," << item.Top() << " state " << item.State()
                << " painted " << item.IsPainted() << " icon " << item.Button().width() << '\n';
        }
    }
    return out.str();
}

struct Snapshot {
    std::vector<Pixel> surface;
    std::vector<Pixel> cache;
    std::string model;
};

std::vector<Pixel> pixelsOf(const Surface& s)
{
    std::vector<Pixel> out;
    for (int32_t y = 0; y < s.height(); ++y)
        for (int32_t x = 0; x < s.width(); ++x)
            out.push_back(s.pixel(x, y));
    return out;
}

Snapshot snapshot(HeadlessContainer& host)
{
    Stacklet& control = *host.control();
    return {pixelsOf(control.picMenu().surface()), pixelsOf(privateOf(control).picCache().surface()), modelOf(control)};
}

// Everything a container or a user can do to a control that changes its state or pixels.
void changeEverything(HeadlessContainer& host)
{
    Stacklet& control = *host.control();
    control.setMenuCaption("Renamed");
    control.setMenuItemCur(2);
    control.setMenuItemCaption("Item renamed");
    control.setMenuItemIcon(Picture());
    control.setToolTipText("tip");
    host.mouse(MouseAction::Move, 0, 0, Point{60, 64 * 2 - 32 + 18 + 16});
    const Rect down = privateOf(control).shownMenus().Item(1)->DownArrow().ArrowRect();
    host.click(Point{down.left + 8, down.top + 8});
    control.setMenuCur(2);
    control.setMenuItemsMax(5);
    host.size(150, 360);
}

TEST(TwoControls, ChangingOneLeavesTheOthersPixelsAndModel)
{
    HeadlessContainer first;
    HeadlessContainer second;
    configure(first);
    configure(second);
    ASSERT_NE(&first.control()->picMenu().surface(), &second.control()->picMenu().surface());
    ASSERT_NE(&privateOf(*first.control()).picCache().surface(), &privateOf(*second.control()).picCache().surface());
    ASSERT_NE(&privateOf(*first.control()).shownMenus(), &privateOf(*second.control()).shownMenus());

    const Snapshot secondBefore = snapshot(second);
    ASSERT_EQ(snapshot(first).model, secondBefore.model) << "both start alike";
    changeEverything(first);
    const Snapshot firstChanged = snapshot(first);
    ASSERT_NE(firstChanged.model, secondBefore.model) << "the changes did something";
    ASSERT_NE(firstChanged.surface, secondBefore.surface);

    Snapshot secondAfter = snapshot(second);
    EXPECT_EQ(secondAfter.model, secondBefore.model);
    EXPECT_TRUE(secondAfter.surface == secondBefore.surface) << "the second control's surface changed";
    EXPECT_TRUE(secondAfter.cache == secondBefore.cache) << "the second control's cache changed";

    // And the other way round: the first keeps what it was changed to.
    changeEverything(second);
    const Snapshot firstAfter = snapshot(first);
    EXPECT_EQ(firstAfter.model, firstChanged.model);
    EXPECT_TRUE(firstAfter.surface == firstChanged.surface) << "the first control's surface changed";
    EXPECT_TRUE(firstAfter.cache == firstChanged.cache) << "the first control's cache changed";
}

} // namespace
} // namespace stacklet::testing
