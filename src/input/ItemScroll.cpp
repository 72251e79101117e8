// Scrolling the current group's items by one: the clicked arrow is hidden,
// the band between the header stacks slides by one item pitch in 32 steps of
// 2 pixels drawn straight on the surface, and the items are painted again.

#include "model/Menus.h"
#include "render/BandCopies.h"
#include "render/HeaderGeometry.h"
#include "render/ImageCache.h"

namespace stacklet {

namespace {

constexpr int32_t ScrollSteps = 32;
constexpr int32_t ScrollStep = 2;

} // namespace

void Menus::ScrollItemsUp()
{
    Shelf* group = m_Groups.item(m_MenuCur);
    if (!group)
        return;
    group->setTopMenuItem(group->TopMenuItem() - 1);
    group->HideButton(Arrow::Up, m_MenuCur);
    ScrollBand(BandSlide::Down);
}

void Menus::ScrollItemsDown()
{
    Shelf* group = m_Groups.item(m_MenuCur);
    if (!group)
        return;
    group->setTopMenuItem(group->TopMenuItem() + 1);
    group->HideButton(Arrow::Down, Count() - m_MenuCur);
    ScrollBand(BandSlide::Up);
}

void Menus::ScrollBand(BandSlide slide)
{
    if (m_Menu)
        m_Menu->setForeColor(SystemColor::ButtonText);
    const int32_t g = Count();
    const std::optional<BandDrawing> drawing = bandDrawing(m_Menu, m_Cache, g);
    if (!drawing)
        return;
    HDC surface = drawing->surface;
    HDC cache = drawing->cache;
    const int32_t top = m_MenuCur * m_ButtonHeight;
    // The current group exists, so its clip line lies on the surface's scale.
    const int32_t bottom = int32_t(clipLine(*m_Menu, g, m_MenuCur, m_ButtonHeight));
    // The band moves by ScrollStep per step; the rows it frees are filled from
    // the cache's plain band.
    const int32_t fillRow = ImageCache::Strip{m_ButtonHeight}.plainRow();
    const int32_t moved = bottom - top - ScrollStep;
    BandCopies copies(*drawing, ScrollSteps);
    for (int32_t step = 0; step < ScrollSteps; ++step) {
        if (slide == BandSlide::Down) {
            copies.copy(top + ScrollStep, surface, top, moved);
            copies.copy(top, cache, fillRow, ScrollStep);
        } else {
            copies.copy(top, surface, top + ScrollStep, moved);
            copies.copy(bottom - ScrollStep, cache, fillRow, ScrollStep);
        }
        copies.endPass();
    }
    copies.finish();
    PaintCurrentItems();
    LayoutHeaders();
}

} // namespace stacklet
