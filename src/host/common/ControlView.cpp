#include "host/common/ControlView.h"

#include "control/StackletPrivate.h"
#include "model/Menus.h"

namespace stacklet::view {

namespace {

const Shelf* current(Stacklet& control)
{
    const Menus& menus = privateOf(control).shownMenus();
    return menus.Item(menus.MenuCur());
}

} // namespace

int32_t groupCount(Stacklet& control)
{
    return privateOf(control).shownMenus().Count();
}

int32_t currentGroup(Stacklet& control)
{
    return current(control) ? privateOf(control).shownMenus().MenuCur() : 0;
}

std::string groupCaption(Stacklet& control, int32_t group)
{
    const Shelf* shelf = privateOf(control).shownMenus().Item(group);
    return shelf ? shelf->Caption() : std::string();
}

std::optional<Rect> headerRect(Stacklet& control, int32_t group)
{
    const Shelf* shelf = privateOf(control).shownMenus().Item(group);
    if (!shelf)
        return std::nullopt;
    return shelf->HeaderRect();
}

int32_t itemCount(Stacklet& control)
{
    const Shelf* shelf = current(control);
    return shelf ? shelf->MenuItemCount() : 0;
}

std::optional<ItemView> item(Stacklet& control, int32_t index)
{
    const Shelf* shelf = current(control);
    const MenuItem* found = shelf ? shelf->MenuItemItem(index) : nullptr;
    if (!found)
        return std::nullopt;
    // An uncut item's border is the 32-pixel icon widened by 2 on each side.
    constexpr int32_t WholeBorderHeight = 36;
    return ItemView{found->Caption(), found->Tag(), found->HitRect(), found->IsPainted(),
                    found->IsPainted() && found->BorderRect().height() == WholeBorderHeight};
}

int32_t topItem(Stacklet& control)
{
    const Shelf* shelf = current(control);
    return shelf ? shelf->topMenuItemField() : 0;
}

ArrowView arrow(Stacklet& control, ArrowKind kind)
{
    const Shelf* shelf = current(control);
    if (!shelf)
        return {};
    const Arrow& found = kind == ArrowKind::Up ? shelf->UpArrow() : shelf->DownArrow();
    return ArrowView{found.ArrowRect(), found.IsDisplayed()};
}

AnimationMark animationMark(Stacklet& control)
{
    const Menus& menus = privateOf(control).shownMenus();
    return AnimationMark{menus.PaintedMenuCur(), menus.MenuCur(), topItem(control)};
}

bool animatedBetween(const AnimationMark& before, const AnimationMark& after)
{
    // The first paint after creation (nothing painted before) never slides.
    if (before.paintedGroup == 0)
        return false;
    if (before.paintedGroup != after.paintedGroup)
        return true;
    return before.group == after.group && before.topItem != after.topItem;
}

} // namespace stacklet::view
