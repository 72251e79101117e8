#pragma once
// The page of the group count, the current group and the start-up group.

#include "pages/PageBinding.h"

namespace stacklet {

class Menues final : public FieldPage {
public:
    Menues();

private:
    PageLabel m_lblMenuCur{"lblMenuCur", {180, 225, 690, 195}, 0, "MenuCur:"};
    PageTextBox m_txtMenuCur{"txtMenuCur", {180, 450, 690, 330}, 1};
    PageLabel m_lblMenusMax{"lblMenusMax", {180, 900, 825, 195}, 2, "MenusMax:"};
    PageTextBox m_txtMenusMax{"txtMenusMax", {180, 1125, 690, 330}, 3};
    PageLabel m_lblMenuStartup{"lblMenuStartup", {180, 1620, 960, 195}, 4, "MenuStartup:"};
    PageTextBox m_txtMenuStartup{"txtMenuStartup", {180, 1845, 690, 330}, 5};
};

} // namespace stacklet
