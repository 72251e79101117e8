#pragma once
// The groups and items of a control's record, and the structural edits of
// the outline and the canvas on them: a shape lists, for each group of the
// result, the group it comes from and, for each of its items, the item it
// comes from. Reshaping a record moves the group and item entries of its bag
// to their new numbers, so an item keeps its caption, picture, key and tag
// wherever it goes, and leaves every other entry as it was.
//
// The control reads a bag by key, with a default for every key it finds
// missing; an entry moved keeps its meaning, and one left out keeps the
// default's (an item without an icon entry shows the default icon).

#include "stacklet/platform/PropertyBag.h"

#include <cstdint>
#include <vector>

namespace stacklet {

// The control's limits of groups and of items in a group.
inline constexpr int32_t MaxGroups = 6;
inline constexpr int32_t MaxItems = 10;

// An item of the result: the group and item it comes from, or 0, 0 for a new one.
struct ItemSource {
    int32_t group{0};
    int32_t item{0};
    bool operator==(const ItemSource&) const = default;
};

// A group of the result: the group it comes from (0 for a new one) and its items.
struct GroupSource {
    int32_t group{0};
    std::vector<ItemSource> items;
    bool operator==(const GroupSource&) const = default;
};

using MenuShape = std::vector<GroupSource>;

// The bag's groups and items as they are (counts outside the limits taken at the limit).
[[nodiscard]] MenuShape shapeOf(const PropertyBag& bag);

// The bag with its groups and items rearranged to `shape` (at most MaxGroups
// groups of at most MaxItems items: the caller keeps the limits). A new group
// is captioned "Menu" and its number, with one item "Item"; a new item
// "Item" and its number, as the control names the ones it adds. The stored
// current and start-up groups follow their group; when it is gone they name
// the group now at their number, or the last one.
[[nodiscard]] PropertyBag reshaped(const PropertyBag& bag, const MenuShape& shape);

// The edits, each false (and the shape unchanged) when it would break a
// limit or names no group or item. Numbers are from 1, as the control's.
bool insertGroup(MenuShape& shape, int32_t at);
bool removeGroup(MenuShape& shape, int32_t group);
// `to` is the group's number once moved.
bool moveGroup(MenuShape& shape, int32_t from, int32_t to);
bool insertItem(MenuShape& shape, int32_t group, int32_t at);
bool removeItem(MenuShape& shape, int32_t group, int32_t item);
// To item `toItem` of group `toGroup`, numbered as they are once moved.
bool moveItem(MenuShape& shape, ItemSource from, ItemSource to);

} // namespace stacklet
