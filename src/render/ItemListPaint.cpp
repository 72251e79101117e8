// The current group's items between the header stacks, and whether its
// scroll arrows are shown. The item area is not cleared: it is either blank
// or already shows the same items at the same places.

#include "model/Menus.h"
#include "render/HeaderGeometry.h"

namespace stacklet {

void Menus::PaintCurrentItems()
{
    // The clip line is worked out only for a group that exists: for any other
    // number it may lie beyond the 32-bit range.
    Shelf* group = m_Groups.item(m_MenuCur);
    if (!group)
        return;
    const int32_t lIconStart = GetIconStart();
    const int32_t lClipY = GetClipY();
    const int32_t lMax = Count();
    group->PaintItems(lIconStart, m_MenuCur, lClipY, lMax);
}

int32_t Menus::GetIconStart() const
{
    Shelf* current = m_Groups.item(m_MenuCur);
    if (!current)
        return 0;
    // Only an existing current group gets here, so the loop ends at the count.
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
    // Called for an existing current group only: the line then fits in 32 bits.
    return int32_t(clipLine(*m_Menu, Count(), m_MenuCur, m_ButtonHeight));
}

void Shelf::PaintItems(int32_t lIconStart, int32_t lMenuCur, int32_t lClipY, int32_t lMax)
{
    const bool all = m_MenuItems.Paint(TopMenuItem(), lIconStart, lMenuCur, lClipY);
    // An item area too low to hold an arrow shows none: it would be drawn over
    // a header, and it could scroll nothing into sight there anyway.
    const bool room = lClipY - lMenuCur * m_ButtonHeight >= Arrow::AreaNeeded;
    // Drawn after the items, so the arrows lie on top of any item under them.
    if (!all && room)
        m_DownArrow.Show(lMax - lMenuCur + 1);
    else
        m_DownArrow.Hide();
    if (TopMenuItem() > 1 && room)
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
