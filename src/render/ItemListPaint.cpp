// The current group's items between the header stacks, and whether its
// scroll arrows are shown. The item area is not cleared: it is either blank
// or already shows the same items at the same places.

#include "model/Menus.h"
#include "render/HeaderGeometry.h"

namespace stacklet {

void Menus::PaintCurrentItems()
{
    const int32_t lIconStart = GetIconStart();
    const int32_t lClipY = GetClipY();
    const int32_t lMax = Count();
    if (Shelf* group = m_Groups.item(m_MenuCur))
        group->PaintItems(lIconStart, m_MenuCur, lClipY, lMax);
}

int32_t Menus::GetIconStart() const
{
    Shelf* current = m_Groups.item(m_MenuCur);
    if (!current)
        return 0;
    int32_t sum = 0;
    for (int32_t i = 1; i <= m_MenuCur - 1; ++i)
        if (const Shelf* group = m_Groups.item(i))
            sum += group->MenuItemCount();
    return sum + current->TopMenuItem() - 1;
}

int32_t Menus::GetClipY() const
{
    if (!m_Menu)
        return 0;
    m_Menu->setScaleMode(ScaleModes::Pixels);
    return clipLine(*m_Menu, Count(), m_MenuCur, m_ButtonHeight);
}

void Shelf::PaintItems(int32_t lIconStart, int32_t lMenuCur, int32_t lClipY, int32_t lMax)
{
    const bool all = m_MenuItems.Paint(TopMenuItem(), lIconStart, lMenuCur, lClipY);
    // Drawn after the items, so the arrows lie on top of any item under them.
    if (!all)
        m_DownArrow.Show(lMax - lMenuCur + 1);
    else
        m_DownArrow.Hide();
    if (TopMenuItem() > 1)
        m_UpArrow.Show(lMenuCur);
    else
        m_UpArrow.Hide();
}

bool MenuItems::Paint(int32_t lTopMenuItemDisplayed, int32_t lIconStart, int32_t lMenuCur, int32_t lClipY)
{
    // Every item is visited, also those scrolled out or below the clip line,
    // because painting maintains each item's IsPainted.
    bool result = false;
    for (const auto& item : m_Items)
        result = item->PaintButton(lTopMenuItemDisplayed, lIconStart, lMenuCur, lClipY);
    return result;
}

} // namespace stacklet
