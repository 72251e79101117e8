#pragma once
// A hosted control's content, its groups and their items, as a container's
// index-based calls and the Designer's menu editor see it: read from the
// model without moving a cursor, and written back through the control's own
// properties, so that every change goes the specified way (its
// PropertyChanged, repaints, image cache and form are those of the same puts
// made by hand).

#include "stacklet/Stacklet.h"
#include "stacklet/platform/Picture.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace stacklet {

// The most groups and items a group the control's properties accept.
inline constexpr int32_t MaxGroups = 6;
inline constexpr int32_t MaxGroupItems = 10;

struct MenuItemContent {
    std::string caption;
    std::string key;
    std::string tag;
    // Shared with the item, as MenuItemIcon gives it.
    Picture icon;
    bool operator==(const MenuItemContent&) const = default;
};

struct MenuGroupContent {
    std::string caption;
    std::vector<MenuItemContent> items;
    bool operator==(const MenuGroupContent&) const = default;
};

// Every group in order (at most MaxGroups), each with its items.
using MenuContent = std::vector<MenuGroupContent>;

// Where the cursors are left after a write: the current group and item, from 1.
struct MenuCursor {
    int32_t group{1};
    int32_t item{1};
};

// Reads go through the control's menuView(): the model as the pixels show it.
[[nodiscard]] MenuContent menuContentOf(Stacklet& control);
// The icon every new item gets.
[[nodiscard]] Picture defaultItemIconOf(Stacklet& control);
// Group `group` (from 1), or nothing when there is no such group.
[[nodiscard]] std::optional<MenuGroupContent> groupContentOf(Stacklet& control, int32_t group);

// Puts the control's properties until it holds `wanted` (MenusMax, then for
// each group that differs MenuCur, MenuCaption and MenuItemsMax, then for
// each item that differs MenuItemCur and the caption, key, tag and icon that
// differ), then makes `after` current (MenuCur and MenuItemCur, each put only
// when it names a group or item and differs). `wanted` must keep the limits;
// nothing outside them is put, so no range message is shown. Items keep no
// picture address: MenuItemPictureURL is never put (it would start a download).
void writeMenuContent(Stacklet& control, const MenuContent& wanted, MenuCursor after);

} // namespace stacklet
