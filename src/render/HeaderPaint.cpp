// Menus.Paint, the entry of every full repaint, and the static painting and
// layout of the group headers: groups 1 to MenuCur stacked from the top edge
// down, the later groups against the bottom edge, the item area between.

#include "model/Menus.h"
#include "render/ImageCache.h"
#include "stacklet/platform/Gdi.h"
#include "stacklet/platform/Variant.h"

namespace stacklet {

void Menus::Paint()
{
    if (m_PaintedMenuCur == 0)
        m_PaintedMenuCur = m_MenuCur;
    // A change of current group since the last paint moves the headers as
    // pixels instead of painting them again.
    if (m_PaintedMenuCur != m_MenuCur) {
        if (m_PaintedMenuCur > m_MenuCur)
            SlideHeadersDown();
        else
            SlideHeadersUp();
    } else {
        PaintHeaders();
    }
    PaintCurrentItems();
    LayoutHeaders();
    m_PaintedMenuCur = m_MenuCur;
}

void Menus::PaintHeaders()
{
    if (!m_Menu)
        return;
    const int32_t g = Count();
    if (m_NumberOfMenusChanged) {
        m_Menu->Cls();
        m_NumberOfMenusChanged = false;
    }
    HDC surface = m_Menu->hDC();
    m_Menu->setScaleMode(ScaleModes::Pixels);
    m_Menu->setForeColor(SystemColor::ButtonText);
    const int32_t W = nearest(m_Menu->ScaleWidth());
    const int32_t H = nearest(m_Menu->ScaleHeight());
    HDC cache = m_Cache ? m_Cache->hDC() : nullptr;
    if (g == 0 || !surface || !cache)
        return;

    const int32_t B = m_ButtonHeight;
    // A group that does not exist (a current group above the count) still gets
    // its face; its caption look-up fails and the last caption read is printed again.
    std::string caption;
    auto paintHeader = [&](int32_t i, int32_t y) {
        BitBlt(surface, 0, y, W, B, cache, 0, 0, SRCCOPY);
        if (const Shelf* group = m_Groups.item(i))
            caption = group->Caption();
        m_Menu->setCurrentX(float(W / 2 - nearest(m_Menu->TextWidth(caption)) / 2));
        m_Menu->setCurrentY(float(y + 2));
        m_Menu->Print(caption);
    };
    const int32_t c = m_MenuCur;
    for (int32_t i = 1; i <= c; ++i)
        paintHeader(i, (i - 1) * B);
    for (int32_t i = g; i >= c + 1; --i)
        paintHeader(i, H - (g - i + 1) * B);
}

void Menus::LayoutHeaders()
{
    const int32_t g = Count();
    const int32_t c = m_MenuCur;
    for (const auto& group : m_Groups) {
        const int32_t n = group->Index();
        if (n > c) {
            if (m_Menu)
                (void)group->setButtonTop(nearest(double(m_Menu->ScaleHeight()) - double(g - n + 1) * m_ButtonHeight));
        } else {
            (void)group->setButtonTop((n - 1) * m_ButtonHeight);
        }
    }
}

} // namespace stacklet
