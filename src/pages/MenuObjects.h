#pragma once
// The page of the current group: its caption, its number of items and its
// current item.

#include "pages/PageBinding.h"

namespace stacklet {

class MenuObjects final : public FieldPage {
public:
    MenuObjects();

private:
    PageLabel m_lblMenuCaption{"lblMenuCaption", {180, 225, 990, 195}, 0, "MenuCaption:"};
    PageTextBox m_txtMenuCaption{"txtMenuCaption", {180, 450, 1590, 330}, 1};
    PageLabel m_lblMenuItemCur{"lblMenuItemCur", {180, 900, 990, 195}, 2, "MenuItemCur:"};
    PageTextBox m_txtMenuItemCur{"txtMenuItemCur", {180, 1125, 690, 330}, 3};
    PageLabel m_lblMenuItemsMax{"lblMenuItemsMax", {180, 1620, 1125, 195}, 4, "MenuItemsMax:"};
    PageTextBox m_txtMenuItemsMax{"txtMenuItemsMax", {180, 1845, 690, 330}, 5};
};

} // namespace stacklet
