// The group switch animation: the headers between the old and the new current
// group slide from one stack to the other, one pixel per pass, by block copies
// within the visible surface. Rows they leave behind are filled from the
// cache's plain band; only the region between the two fixed headers is written.

#include "model/Menus.h"
#include "render/HeaderGeometry.h"
#include "render/ImageCache.h"

namespace stacklet {

void Menus::SlideHeadersUp()
{
    const int32_t g = Count();
    const std::optional<BandDrawing> drawing = bandDrawing(m_Menu, m_Cache, g);
    if (!drawing)
        return;
    const auto [surface, cache, W] = *drawing;
    const int32_t B = m_ButtonHeight;
    const int32_t p = m_PaintedMenuCur;
    const int32_t top = p * B;
    const int32_t newClip = clipLine(*m_Menu, g, m_MenuCur, B);
    const int32_t oldClip = clipLine(*m_Menu, g, p, B);

    const int32_t fillRow = ImageCache::Strip{B}.plainRow();
    bool first = true;
    int32_t i = 0;
    do {
        const int32_t h = first ? newClip - top - 1 - i : newClip - top - i;
        BitBlt(surface, 0, top, W, h, surface, 0, top + 1, SRCCOPY);
        if (first) {
            BitBlt(surface, 0, newClip - 1, W, 1, cache, 0, fillRow, SRCCOPY);
            first = false;
        }
        ++i;
    } while (!(oldClip - (i + 1) <= top));
    BitBlt(surface, 0, top, W, newClip - top - i, surface, 0, oldClip - i, SRCCOPY);
}

void Menus::SlideHeadersDown()
{
    const int32_t g = Count();
    const std::optional<BandDrawing> drawing = bandDrawing(m_Menu, m_Cache, g);
    if (!drawing)
        return;
    const auto [surface, cache, W] = *drawing;
    const int32_t B = m_ButtonHeight;
    const int32_t p = m_PaintedMenuCur;
    const int32_t c = m_MenuCur;
    const int32_t top = c * B;
    const int32_t oldClip = clipLine(*m_Menu, g, p, B);
    const int32_t pb = p * B;

    const int32_t fillRow = ImageCache::Strip{B}.plainRow();
    bool first = true;
    int32_t i = 0;
    do {
        if (first)
            BitBlt(surface, 0, top + 1, W, oldClip - top - 1, surface, 0, top, SRCCOPY);
        else
            BitBlt(surface, 0, top + i, W, oldClip - top - i, surface, 0, top + i - 1, SRCCOPY);
        if (first) {
            BitBlt(surface, 0, top, W, 1, cache, 0, fillRow, SRCCOPY);
            first = false;
        }
        ++i;
    } while (pb + i < oldClip);
    // Moves pixels only when the old item area had no height and the single
    // pass above shifted by one.
    const int32_t travelled = (p - c) * B;
    BitBlt(surface, 0, oldClip - travelled - 1, W, travelled + 1, surface, 0, top + i - 1, SRCCOPY);
}

} // namespace stacklet
