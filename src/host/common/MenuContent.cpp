/*
 * Turns a control's menu view into plain group and item values, and writes such values back with
 * as few property puts as it can. A write compares a snapshot of the control with the wanted
 * content and descends only into groups and items that differ. The item properties act on whatever
 * the cursors point at, so each level moves its cursor before it puts anything, and the caller's
 * cursor is set last.
 */
#include "host/common/MenuContent.h"

#include <algorithm>

namespace stacklet {

namespace {

MenuGroupContent contentOf(const MenuGroupView& shown)
{
    MenuGroupContent group{shown.caption, {}};
    for (const MenuItemView& item : shown.items)
        group.items.push_back({item.caption, item.key, item.tag, item.icon});
    return group;
}

void writeItem(Stacklet& control, const MenuItemContent& have, const MenuItemContent& wanted)
{
    if (have.caption != wanted.caption)
        control.setMenuItemCaption(wanted.caption);
    if (have.key != wanted.key)
        control.setMenuItemKey(wanted.key);
    if (have.tag != wanted.tag)
        control.setMenuItemTag(wanted.tag);
    if (have.icon != wanted.icon)
        control.setMenuItemIcon(wanted.icon);
}

void writeGroup(Stacklet& control, int32_t group, const MenuGroupContent& have, const MenuGroupContent& wanted)
{
    // The MenuItemsMax put counts from the field, which a MenuCur put takes from the group.
    if (control.MenuCur() != group || control.MenuItemsMax() != int32_t(have.items.size()))
        control.setMenuCur(group);
    if (have.caption != wanted.caption)
        control.setMenuCaption(wanted.caption);
    const auto count = int32_t(std::min(wanted.items.size(), size_t(MaxGroupItems)));
    if (control.MenuItemsMax() != count)
        control.setMenuItemsMax(count);
    // The count put above may have added or removed items, so the items are read again: with 2
    // items before and 4 wanted, `have` has no entry for items 3 and 4, nor what the new ones
    // start with.
    const std::optional<MenuGroupContent> now = groupContentOf(control, group);
    if (!now)
        return;
    // Should the count put not have taken effect, the second bound ends the loop at the items that
    // exist.
    for (int32_t i = 1; i <= count && size_t(i) <= now->items.size(); ++i) {
        const MenuItemContent& wantedItem = wanted.items[size_t(i - 1)];
        if (now->items[size_t(i - 1)] == wantedItem)
            continue;
        control.setMenuItemCur(i);
        writeItem(control, now->items[size_t(i - 1)], wantedItem);
    }
}

} // namespace

MenuContent menuContentOf(Stacklet& control)
{
    MenuContent content;
    for (const MenuGroupView& group : control.menuView().groups)
        content.push_back(contentOf(group));
    return content;
}

Picture defaultItemIconOf(Stacklet& control)
{
    return control.menuView().defaultItemIcon;
}

std::optional<MenuGroupContent> groupContentOf(Stacklet& control, int32_t group)
{
    const MenuView view = control.menuView();
    // Group 0 has to be refused here, since the subtraction below would wrap it to a huge index.
    if (group < 1 || size_t(group) > view.groups.size())
        return std::nullopt;
    return contentOf(view.groups[size_t(group) - 1]);
}

void writeMenuContent(Stacklet& control, const MenuContent& wanted, MenuCursor after)
{
    const auto count = int32_t(std::min(wanted.size(), size_t(MaxGroups)));
    if (control.MenusMax() != count)
        control.setMenusMax(count);
    // Read only after the MenusMax put, so that groups it added are compared as they now stand.
    const MenuContent have = menuContentOf(control);
    for (int32_t g = 1; g <= count && size_t(g) <= have.size(); ++g)
        if (have[size_t(g - 1)] != wanted[size_t(g - 1)])
            writeGroup(control, g, have[size_t(g - 1)], wanted[size_t(g - 1)]);
    if (after.group >= 1 && after.group <= count && control.MenuCur() != after.group)
        control.setMenuCur(after.group);
    // The item limit is that of the group made current just above; item 0 is accepted, unlike
    // group 0.
    if (after.item >= 0 && after.item <= control.MenuItemsMax() && control.MenuItemCur() != after.item)
        control.setMenuItemCur(after.item);
}

} // namespace stacklet
