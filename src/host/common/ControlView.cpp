/*
 * Answers questions about a control's menu from a snapshot taken through menuView() on each call,
 * so nothing is cached here and two calls may see different states. Groups and items are numbered
 * from 1, and a number out of range gives an empty answer rather than an error. For animation, a
 * caller takes one mark before drawing and one after, and animatedBetween() compares them.
 */
#include "host/common/ControlView.h"

namespace stacklet::view {

namespace {

// The group as the view lists it, from 1; null for a number that names none.
const MenuGroupView* groupOf(const MenuView& menu, int32_t group)
{
    // With 3 groups, 1 to 3 pass; the lower bound goes first so that a negative number is never
    // cast to size_t.
    if (group < 1 || size_t(group) > menu.groups.size())
        return nullptr;
    return &menu.groups[size_t(group) - 1];
}

} // namespace

int32_t groupCount(Stacklet& control)
{
    return int32_t(control.menuView().groups.size());
}

int32_t currentGroup(Stacklet& control)
{
    const MenuView menu = control.menuView();
    return groupOf(menu, menu.currentGroup) ? menu.currentGroup : 0;
}

std::string groupCaption(Stacklet& control, int32_t group)
{
    // Kept in a local because groupOf() returns a pointer into it.
    const MenuView menu = control.menuView();
    const MenuGroupView* found = groupOf(menu, group);
    return found ? found->caption : std::string();
}

std::optional<Rect> headerRect(Stacklet& control, int32_t group)
{
    const MenuView menu = control.menuView();
    const MenuGroupView* found = groupOf(menu, group);
    if (!found)
        return std::nullopt;
    return found->headerRect;
}

int32_t itemCount(Stacklet& control)
{
    return int32_t(control.menuView().currentItems().size());
}

std::optional<ItemView> item(Stacklet& control, int32_t index)
{
    const MenuView menu = control.menuView();
    const std::span<const MenuItemView> items = menu.currentItems();
    if (index < 1 || size_t(index) > items.size())
        return std::nullopt;
    return items[size_t(index) - 1];
}

int32_t topItem(Stacklet& control)
{
    return control.menuView().topItem;
}

ArrowView arrow(Stacklet& control, ArrowKind kind)
{
    const MenuView menu = control.menuView();
    return kind == ArrowKind::Up ? menu.upArrow : menu.downArrow;
}

AnimationMark animationMark(Stacklet& control)
{
    const MenuView menu = control.menuView();
    return AnimationMark{menu.paintedGroup, menu.currentGroup, menu.topItem};
}

bool animatedBetween(const AnimationMark& before, const AnimationMark& after)
{
    // The first paint after creation (nothing painted before) never slides.
    if (before.paintedGroup == 0)
        return false;
    if (before.paintedGroup != after.paintedGroup)
        return true;
    // Top items compare only within one group: 2 to 3 there is a scroll, while a changed group not
    // yet painted is no movement.
    return before.group == after.group && before.topItem != after.topItem;
}

} // namespace stacklet::view
