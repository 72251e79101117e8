// Every key ends after a bounded number of clicks, at every size, scale,
// group count and item count, item areas lower than one item and groups of
// no items included, and still brings the focused item into view wherever
// the item area can hold it whole.

#include "host/common/ControlView.h"
#include "host/headless/HeadlessContainer.h"

#include "stacklet/platform/PictureBox.h"

#include <gtest/gtest.h>

#include <string>

namespace stacklet {
namespace {

constexpr NavigationKey AllKeys[] = {NavigationKey::Up,       NavigationKey::Down,      NavigationKey::Home,
                                     NavigationKey::End,      NavigationKey::Activate,  NavigationKey::NextGroup,
                                     NavigationKey::PreviousGroup, NavigationKey::Letter};
constexpr int32_t HeaderHeight = 18;
// An item's icon ends 46 rows below the top of the area when it is shown
// first; the arrows need a surface wider than 22 to be drawn at all.
constexpr int32_t AreaForAWholeItem = 46;
constexpr int32_t NarrowestWithArrows = 23;

struct Layout {
    int32_t width;
    int32_t height; // 0: never sized (a new control is 58 × 52)
    int32_t scale;
    int32_t groups;
    int32_t items;
    int32_t current;
};

std::string nameOf(const Layout& l, NavigationKey key)
{
    return std::to_string(l.width) + "x" + std::to_string(l.height) + " scale " + std::to_string(l.scale) + ", " +
           std::to_string(l.groups) + " groups of " + std::to_string(l.items) + ", group " + std::to_string(l.current) +
           ", key " + std::to_string(int(key));
}

void build(HeadlessContainer& host, const Layout& l)
{
    host.setDeviceScale(l.scale);
    host.newControl();
    if (l.height > 0)
        host.size(l.width, l.height);
    Stacklet& control = *host.control();
    control.setMenusMax(l.groups);
    for (int32_t g = 1; g <= l.groups; ++g) {
        control.setMenuCur(g);
        control.setMenuItemsMax(l.items);
    }
    control.setMenuCur(l.current);
}

// Runs `key` the way HeadlessContainer::key does, counting the clicks.
int32_t clicksFor(HeadlessContainer& host, KeyboardNavigation& keys, NavigationKey key)
{
    if (!keys.press(*host.control(), key, U'm'))
        return 0;
    int32_t clicks = 0;
    // Far above any bound a key may take: a walk that goes on is the fault.
    while (clicks < 64) {
        const std::optional<Point> at = keys.nextClick(*host.control());
        if (!at)
            break;
        ++clicks;
        host.click(host.devicePoint(*at));
    }
    return clicks;
}

TEST(KeyBound, EveryKeyEndsWithinTheItemsAndRevealsWhereTheAreaCan)
{
    for (const auto& [width, height] : {std::pair{58, 0}, std::pair{120, 300}, std::pair{120, 78}, std::pair{120, 60},
                                        std::pair{120, 40}, std::pair{120, 20}, std::pair{30, 160}, std::pair{22, 200}})
        for (const int32_t scale : {1, 2, 3})
            for (const auto& [groups, current] : {std::pair{1, 1}, std::pair{2, 1}, std::pair{6, 3}})
                for (const int32_t items : {0, 1, 6, 10}) {
                    const Layout layout{width, height, scale, groups, items, current};
                    for (const NavigationKey key : AllKeys) {
                        SCOPED_TRACE(nameOf(layout, key));
                        HeadlessContainer host;
                        build(host, layout);
                        KeyboardNavigation keys;
                        // From the first item and, after End, from the last.
                        for (const NavigationKey first : {key, NavigationKey::End, key}) {
                            const int32_t clicks = clicksFor(host, keys, first);
                            // The arrow clicks between the first item and the last, and one more click.
                            ASSERT_LE(clicks, items + 1);
                        }
                        Stacklet& control = *host.control();
                        const int32_t area = (height > 0 ? height : 52) - groups * HeaderHeight;
                        const int32_t focused = keys.focusedItem(control);
                        if (focused > 0 && area >= AreaForAWholeItem &&
                            (height > 0 ? width : 58) >= NarrowestWithArrows) {
                            EXPECT_TRUE(view::item(control, focused)->wholly) << "item " << focused;
                        }
                    }
                }
}

// The cases that froze a window: item areas where an arrow shows but no item
// fits whole, and clicks given in logical points at a device scale.
TEST(KeyBound, KeysInAreasTooLowForAnItemAndAtScaleTwoReturn)
{
    struct Case {
        int32_t width, height, scale, groups, items;
        NavigationKey key;
        int32_t topAfter;
    };
    const Case cases[] = {
        {0, 0, 1, 1, 6, NavigationKey::End, 6},        // the new control, 58 × 52: item 6 shown first
        {120, 300, 2, 1, 6, NavigationKey::End, 3},    // item 6 wholly in view, as at scale 1
        {120, 300, 1, 1, 10, NavigationKey::End, 7},   // item 10 wholly in view
        {120, 78, 1, 2, 1, NavigationKey::Down, 1},    // one item, a 42-row area
        {120, 78, 2, 2, 1, NavigationKey::Up, 1},
        {120, 78, 3, 2, 1, NavigationKey::Home, 1},
        {120, 78, 1, 2, 1, NavigationKey::End, 1},
        {120, 78, 2, 2, 1, NavigationKey::Activate, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " scale " + std::to_string(c.scale) +
                     " key " + std::to_string(int(c.key)));
        HeadlessContainer host;
        build(host, Layout{c.width, c.height, c.scale, c.groups, c.items, 1});
        host.key(c.key);
        EXPECT_EQ(view::topItem(*host.control()), c.topAfter);
        // A click the key stands for lands where the mouse's would, at any scale.
        if (c.key == NavigationKey::Activate) {
            EXPECT_EQ(host.lines().back(), "event MenuItemClick 1 1");
        }
    }
}

} // namespace
} // namespace stacklet
