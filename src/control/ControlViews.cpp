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

MenuArrowView viewOf(const Arrow& arrow)
{
    return MenuArrowView{arrow.ArrowRect(), arrow.IsDisplayed()};
}

MenuItemView viewOf(const MenuItem& item)
{
    // An uncut item's border is the 32-pixel icon widened by 2 on each side.
    constexpr int32_t WholeBorderHeight = 36;
    return MenuItemView{item.Caption(),  item.Key(),       item.Tag(),
                        item.Button(),   item.HitRect(),   item.IsPainted(),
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
    view.defaultItemIcon = m_DefaultItemIcon;
    view.groups.reserve(size_t(menus.Groups().count()));
    for (const auto& group : menus.Groups()) {
        MenuGroupView& shown = view.groups.emplace_back(MenuGroupView{group->Caption(), group->HeaderRect(), {}});
        shown.items.reserve(size_t(group->menuItems().Items().count()));
        for (const auto& item : group->menuItems().Items())
            shown.items.push_back(viewOf(*item));
    }
    if (const Shelf* current = menus.Item(menus.MenuCur())) {
        view.topItem = current->topMenuItemField();
        view.upArrow = viewOf(current->UpArrow());
        view.downArrow = viewOf(current->DownArrow());
    }
    return view;
}

} // namespace stacklet
