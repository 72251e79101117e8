/*
 * Fills three boxes from the control's group settings on a selection change and puts them back on
 * apply, one property at a time.
 */
#include "pages/Menues.h"

#include "pages/PageBinding.h"

namespace stacklet {

Menues::Menues() : m_page("Menues", PageWidth, PageHeight)
{
    addControls(m_page, {&m_lblMenuCur, &m_txtMenuCur, &m_lblMenusMax, &m_txtMenusMax, &m_lblMenuStartup,
                         &m_txtMenuStartup});
    markChangedOnEdit(m_page, {&m_txtMenuCur, &m_txtMenusMax, &m_txtMenuStartup});
}

void Menues::PropertyPage_SelectionChanged()
{
    showText(m_page, "MenuStartup", m_txtMenuStartup);
    showText(m_page, "MenusMax", m_txtMenusMax);
    showText(m_page, "MenuCur", m_txtMenuCur);
}

void Menues::PropertyPage_ApplyChanges()
{
    // MenuStartup is put while the control still has the group count from before this apply.
    applyText(m_page, "MenuStartup", m_txtMenuStartup);
    applyText(m_page, "MenusMax", m_txtMenusMax);
    applyText(m_page, "MenuCur", m_txtMenuCur);
}

} // namespace stacklet
