#include "pages/MenuObjects.h"

namespace stacklet {

MenuObjects::MenuObjects() : FieldPage("MenuObjects")
{
    // The count goes before the current item, so MenuItemCur is checked
    // against the new count; the caption goes to the group current then.
    bind({&m_lblMenuCaption, &m_txtMenuCaption, &m_lblMenuItemCur, &m_txtMenuItemCur, &m_lblMenuItemsMax,
          &m_txtMenuItemsMax},
         {{"MenuItemsMax", &m_txtMenuItemsMax}, {"MenuItemCur", &m_txtMenuItemCur}, {"MenuCaption", &m_txtMenuCaption}});
}

} // namespace stacklet
