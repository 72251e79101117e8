/*
 * Loads three boxes from the current group's properties and writes them back, each property
 * through its own helper call, so one that fails does not stop the others.
 */
#include "pages/MenuObjects.h"

#include "pages/PageBinding.h"

namespace stacklet {

MenuObjects::MenuObjects() : m_page("MenuObjects", PageWidth, PageHeight)
{
    addControls(m_page, {&m_lblMenuCaption, &m_txtMenuCaption, &m_lblMenuItemCur, &m_txtMenuItemCur,
                         &m_lblMenuItemsMax, &m_txtMenuItemsMax});
    markChangedOnEdit(m_page, {&m_txtMenuCaption, &m_txtMenuItemCur, &m_txtMenuItemsMax});
}

void MenuObjects::PropertyPage_SelectionChanged()
{
    // A property that cannot be read leaves the earlier text in its box.
    showText(m_page, "MenuItemsMax", m_txtMenuItemsMax);
    showText(m_page, "MenuItemCur", m_txtMenuItemCur);
    showText(m_page, "MenuCaption", m_txtMenuCaption);
}

void MenuObjects::PropertyPage_ApplyChanges()
{
    applyText(m_page, "MenuItemsMax", m_txtMenuItemsMax);
    applyText(m_page, "MenuItemCur", m_txtMenuItemCur);
    applyText(m_page, "MenuCaption", m_txtMenuCaption);
}

} // namespace stacklet
