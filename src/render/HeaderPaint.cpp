// Menus.Paint, the entry of every full repaint, and the static painting and
// layout of the group headers: groups 1 to MenuCur stacked from the top edge
// down, the later groups against the bottom edge, the item area between.

#include "model/Menus.h"
#include "render/ImageCache.h"
#include "stacklet/platform/Gdi.h"
#include "stacklet/platform/Variant.h"

#include <algorithm>
#include <utility>

namespace stacklet {

bool Menus::nextPaintSlides() const
{
    // A change of current group since the last paint moves the headers as
    // pixels instead of painting them again; without a picture to move
    // (nothing painted yet, or the picture lost) it is painted statically,
    // and so is a paint that consumes NumberOfMenusChanged.
    const bool consumes = (m_PaintedMenuCur == 0 || m_PaintedMenuCur == m_MenuCur) && m_NumberOfMenusChanged;
    return m_ShowsPicture && !consumes && m_PaintedMenuCur != m_MenuCur;
}

void Menus::Paint()
{
    const bool slides = nextPaintSlides();
    const bool changed = takeNumberOfMenusChanged();
    if (slides) {
        if (m_PaintedMenuCur > m_MenuCur)
            SlideHeadersDown();
        else
            SlideHeadersUp();
        // The slide pushed the old group's items, and its arrows with them, out of sight.
        if (Shelf* old = m_Groups.item(m_PaintedMenuCur)) {
            old->UpArrow().pixelsLost();
            old->DownArrow().pixelsLost();
        }
    } else {
        PaintHeaders(changed || !m_ShowsPicture);
    }
    PaintCurrentItems();
    LayoutHeaders();
    m_PaintedMenuCur = m_MenuCur;
    m_ShowsPicture = true;
}

bool Menus::takeNumberOfMenusChanged()
{
    if (m_PaintedMenuCur != 0 && m_PaintedMenuCur != m_MenuCur)
        return false;
    return std::exchange(m_NumberOfMenusChanged, false);
}

void Menus::forgoPaint()
{
    (void)takeNumberOfMenusChanged();
    m_PaintedMenuCur = m_MenuCur;
}

void Menus::pictureLost()
{
    m_ShowsPicture = false;
    forgetArrows();
}

void Menus::forgetArrows()
{
    for (const auto& group : m_Groups) {
        group->UpArrow().pixelsLost();
        group->DownArrow().pixelsLost();
    }
}

void Menus::PaintHeaders(bool clear)
{
    if (!m_Menu)
        return;
    const int32_t g = Count();
    if (clear) {
        m_Menu->Cls();
        forgetArrows();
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
    // A group that does not exist (a current group above the count or below 1)
    // still gets its face; its caption look-up fails and the last caption read
    // is printed again.
    std::string caption;
    auto paintHeader = [&](int64_t i, int64_t y) {
        BitBlt(surface, 0, int32_t(y), W, B, cache, 0, 0, SRCCOPY);
        if (const Shelf* group = m_Groups.item(int32_t(i)))
            caption = group->Caption();
        m_Menu->setCurrentX(float(W / 2 - nearest(m_Menu->TextWidth(caption)) / 2));
        m_Menu->setCurrentY(float(y + 2));
        m_Menu->Print(caption);
    };
    // Any Long may be current, so a stack ends where its headers leave the
    // surface: a face and a caption (with a line's room for glyphs reaching out
    // of it) that start a header or more beyond an edge draw nothing. Headers
    // without height (before the control sets it) all stand at one place, and
    // the stacks end one beyond the groups.
    const int64_t c = m_MenuCur;
    const int64_t lastOnSurface = B > 0 ? H / B + 2 : g + 1;
    for (int64_t i = 1; i <= std::min(c, lastOnSurface); ++i)
        paintHeader(i, (i - 1) * B);
    for (int64_t i = g; i >= c + 1; --i) {
        const int64_t y = H - (g - i + 1) * B;
        const int64_t reach = B + 2 + 2 * int64_t(m_Menu->TextHeight(caption));
        if (i < 1 && (B <= 0 || y + reach <= 0))
            break;
        paintHeader(i, y);
    }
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
