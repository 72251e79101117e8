/*
 * Works out moves without making them: the shape is only read, for its counts. outlineDrop() first
 * checks that both rows exist, then hands over to the group or the item rule. Each rule finds the
 * insertion place in the numbering before removal, then takes one off if the dragged row stood
 * before it.
 */
#include "OutlineDrop.h"

namespace stacklet {

namespace {

// Gives -1 for a group that does not exist, which keeps it apart from an empty group's 0.
int32_t itemsIn(const MenuShape& shape, int32_t group)
{
    return group >= 1 && group <= int32_t(shape.size()) ? int32_t(shape[size_t(group - 1)].items.size()) : -1;
}

std::optional<OutlineMove> groupDrop(const MenuShape& shape, int32_t group, OutlineRow target, DropSpot spot)
{
    const bool before = target.item == 0 && spot == DropSpot::Above;
    // Numbered before the group is taken out, then after.
    const int32_t place = before ? target.group : target.group + 1;
    // Group 1 dropped below group 3 has place 4 and ends as 3. Group 2 dropped above group 3 has
    // place 3 and ends as 2, so nothing moves.
    const int32_t to = group < place ? place - 1 : place;
    if (to == group || to < 1 || to > int32_t(shape.size()))
        return std::nullopt;
    return OutlineMove{{group, 0}, {to, 0}};
}

std::optional<OutlineMove> itemDrop(const MenuShape& shape, OutlineRow item, OutlineRow target, DropSpot spot)
{
    int32_t group = target.group;
    // The place in `group` before the item is taken out: 1 is before its first item.
    int32_t place = 0;
    if (target.item > 0)
        place = spot == DropSpot::Below ? target.item + 1 : target.item;
    else if (spot == DropSpot::Below)
        place = 1;
    else if (spot == DropSpot::On)
        place = itemsIn(shape, group) + 1;
    else if (--group >= 1)
        place = itemsIn(shape, group) + 1;
    if (itemsIn(shape, group) < 0 || place < 1)
        return std::nullopt;
    // Only a move within the group shifts the numbers: item 2 dropped below item 4 has place 5 and
    // ends as 4.
    const int32_t to = group == item.group && item.item < place ? place - 1 : place;
    if (group == item.group && to == item.item)
        return std::nullopt;
    if (group != item.group && itemsIn(shape, group) >= MaxItems)
        return std::nullopt;
    return OutlineMove{item, {group, to}};
}

} // namespace

std::optional<OutlineMove> outlineDrop(const MenuShape& shape, OutlineRow dragged, OutlineRow target, DropSpot spot)
{
    if (itemsIn(shape, dragged.group) < 0 || itemsIn(shape, target.group) < 0 || dragged.item > itemsIn(shape, dragged.group) ||
        target.item > itemsIn(shape, target.group))
        return std::nullopt;
    return dragged.item == 0 ? groupDrop(shape, dragged.group, target, spot) : itemDrop(shape, dragged, target, spot);
}

} // namespace stacklet
