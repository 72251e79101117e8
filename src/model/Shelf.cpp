/*
 * Holds one group's state and hands its surface and button height on to both arrows and to new
 * items. Items take these values once, in AddMenuItem, so they must be set beforehand.
 */
#include "model/Shelf.h"

#include "stacklet/platform/Variant.h"

namespace stacklet {

Shelf::Shelf()
{
    m_UpArrow.setArrowType(Arrow::Up);
    m_DownArrow.setArrowType(Arrow::Down);
}

void Shelf::setControl(PictureBox* box)
{
    m_Control = box;
    m_UpArrow.setParent(box);
    m_DownArrow.setParent(box);
}

void Shelf::setButtonHeight(int32_t value)
{
    m_ButtonHeight = value;
    m_UpArrow.setButtonHeight(value);
    m_DownArrow.setButtonHeight(value);
}

bool Shelf::setButtonTop(int32_t value)
{
    if (!m_Control)
        return false;
    // Pixel scale must come first, because ScaleWidth is measured in the current scale.
    m_Control->setScaleMode(ScaleModes::Pixels);
    const int32_t width = nearest(m_Control->ScaleWidth());
    m_HeaderRect = Rect{0, value, width, value + m_ButtonHeight};
    return true;
}

int32_t Shelf::TopMenuItem()
{
    // Zero means not yet set and becomes 1 on first reading.
    if (m_TopMenuItem == 0)
        m_TopMenuItem = 1;
    return m_TopMenuItem;
}

void Shelf::setTopMenuItem(int32_t value)
{
    // Scrolling up from item 1 passes 0, which is dropped, so the top stays 1.
    if (value != 0)
        m_TopMenuItem = value;
}

void Shelf::AddMenuItem(const std::string& sCaption, int32_t lMenuItemlIndex, const Picture& picIcon)
{
    m_MenuItems.Add(sCaption, lMenuItemlIndex, m_ButtonHeight, picIcon);
    // Looked up again by number: when the insertion failed, nothing is there to wire up.
    if (MenuItem* item = m_MenuItems.Item(lMenuItemlIndex))
        item->setParent(m_Control);
    if (MenuItem* item = m_MenuItems.Item(lMenuItemlIndex))
        item->setCache(m_ImageCache);
}

} // namespace stacklet
