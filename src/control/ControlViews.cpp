// The read-only views a container reads the control through: its pixels
// and its menu as the pixels show them. Each is an entry of the control, so
// it gives what the last repaint asked for left.

#include "control/StackletPrivate.h"

#include "model/Menus.h"

namespace stacklet {

namespace {

PixelView viewOf(const Surface& surface)
{
    return PixelView(surface.height() > 0 ? surface.row(0) : nullptr, surface.width(), surface.height(),
                     surface.stride(), surface.scale());
}

ArrowView viewOf(const Arrow& arrow)
{
    return ArrowView{arrow.ArrowRect(), arrow.IsDisplayed()};
}

ItemView viewOf(const MenuItem& item)
{
    // An uncut item's border is the 32-pixel icon widened by 2 on each side.
    constexpr int32_t WholeBorderHeight = 36;
    return ItemView{item.Caption(), item.Tag(), item.HitRect(), item.IsPainted(),
                    item.IsPainted() && item.BorderRect().height() == WholeBorderHeight};
}

} // namespace

ShownPixels StackletPrivate::shownPixels()
{
    const ControlPixels shown = pixels();
    return ShownPixels{viewOf(shown.menu), viewOf(shown.cache)};
}

MenuView StackletPrivate::menuView()
{
    const Menus& menus = shownMenus();
    MenuView view;
    view.currentGroup = menus.MenuCur();
    view.paintedGroup = menus.PaintedMenuCur();
    for (const auto& group : menus.Groups())
        view.groups.push_back(GroupView{group->Caption(), group->HeaderRect()});
    if (const Shelf* current = menus.Item(menus.MenuCur())) {
        for (const auto& item : current->menuItems().Items())
            view.items.push_back(viewOf(*item));
        view.topItem = current->topMenuItemField();
        view.upArrow = viewOf(current->UpArrow());
        view.downArrow = viewOf(current->DownArrow());
    }
    return view;
}

} // namespace stacklet
