#pragma once
// The page of the current item: caption, picture, key and tag. Every value
// goes to the item that MenuCur and MenuItemCur name when the page applies.

#include "pages/PageBinding.h"

namespace stacklet {

class MenuItemObjects final : public FieldPage {
public:
    MenuItemObjects();

private:
    // Chooses a picture file and shows it; it reaches the control on apply.
    void cmdBrowse_Click();

    PageLabel m_lblMenuItemCaption{"lblMenuItemCaption", {90, 120, 1305, 240}, 0, "MenuItemCaption:"};
    PageTextBox m_txtMenuItemCaption{"txtMenuItemCaption", {90, 370, 1830, 330}, 1};
    PageLabel m_Label1{"Label1", {180, 1125, 1245, 195}, 2, "MenuItemPicture:"};
    // 32 x 32 pixels; the picture shows at its own size, not stretched.
    PageImage m_imgPicture{"imgPicture", {180, 1350, 480, 480}};
    PageCommandButton m_cmdBrowse{"cmdBrowse", {990, 1395, 1365, 375}, 3, "Browse..."};
    PageLabel m_lblMenuItemKey{"lblMenuItemKey", {3240, 90, 1305, 240}, 5, "MenuItemKey:"};
    PageTextBox m_txtMenuItemKey{"txtMenuItemKey", {3240, 345, 1830, 330}, 4};
    PageLabel m_lblMenuItemTag{"lblMenuItemTag", {3240, 900, 1305, 240}, 7, "MenuItemTag:"};
    PageTextBox m_txtMenuItemTag{"txtMenuItemTag", {3240, 1155, 1830, 330}, 6};
    // Invisible at run time: only its place on the designed form is known.
    PageCommonDialog m_CommonDialog1{"CommonDialog1", {2025, 315, 0, 0}};
};

} // namespace stacklet
