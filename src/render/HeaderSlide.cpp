// The group switch animation: the headers between the old and the new current
// group slide from one stack to the other, one pixel per pass, by block copies
// within the visible surface. Rows they leave behind are filled from the
// cache's plain band; only the region between the two fixed headers is written.
//
// Rows are 64-bit and pass counts depend only on the surface's height and the
// number of groups, so a current group far outside the groups costs what a
// normal switch costs and draws what BitBlt's clipping leaves of it.

#include "model/Menus.h"
#include "render/BandCopies.h"
#include "render/HeaderGeometry.h"
#include "render/ImageCache.h"

namespace stacklet {

void Menus::SlideHeadersUp()
{
    const int32_t g = Count();
    const std::optional<BandDrawing> drawing = bandDrawing(m_Menu, m_Cache, g);
    if (!drawing)
        return;
    const int64_t B = m_ButtonHeight;
    // The band runs from the bottom edge of the old current header, which
    // stays, down to the new clip line; the moving headers enter it from below
    // at the old clip line.
    const int64_t bandTop = int64_t{m_PaintedMenuCur} * B;
    const int64_t bandBottom = clipLine(*m_Menu, g, m_MenuCur, m_ButtonHeight);
    const int64_t movingTop = clipLine(*m_Menu, g, m_PaintedMenuCur, m_ButtonHeight);
    const int64_t fillRow = ImageCache::Strip{m_ButtonHeight}.plainRow();
    const int64_t passes = std::max<int64_t>(1, movingTop - bandTop - 1);
    // The final copy counts as one more pass.
    BandCopies copies(*drawing, passes + 1);

    // The first pass lifts the band but its last row, which becomes background.
    copies.copy(bandTop, drawing->surface, bandTop + 1, bandBottom - bandTop - 1);
    copies.copy(bandBottom - 1, drawing->cache, fillRow, 1);
    copies.endPass();
    // Each later pass lifts the band again, one row shorter: the rows it frees
    // at the bottom hold background already.
    copies.liftRepeatedly(bandTop, bandBottom - bandTop - 1, passes - 1);
    // One more row: the moving headers now stand right under the old current header.
    copies.copy(bandTop, drawing->surface, movingTop - passes, bandBottom - bandTop - passes);
}

void Menus::SlideHeadersDown()
{
    const int32_t g = Count();
    const std::optional<BandDrawing> drawing = bandDrawing(m_Menu, m_Cache, g);
    if (!drawing)
        return;
    const int64_t B = m_ButtonHeight;
    // The band runs from the bottom edge of the new current header, which
    // stays, down to the old clip line, which does not move; the moving headers
    // start at its top and end against the old clip line.
    const int64_t bandTop = int64_t{m_MenuCur} * B;
    const int64_t bandBottom = clipLine(*m_Menu, g, m_PaintedMenuCur, m_ButtonHeight);
    const int64_t movingBottom = int64_t{m_PaintedMenuCur} * B;
    const int64_t movingHeight = movingBottom - bandTop;
    const int64_t fillRow = ImageCache::Strip{m_ButtonHeight}.plainRow();
    const int64_t passes = std::max<int64_t>(1, bandBottom - movingBottom);
    BandCopies copies(*drawing, passes + 1);

    // The first pass lowers the band and puts background into the row it frees.
    copies.copy(bandTop + 1, drawing->surface, bandTop, bandBottom - bandTop - 1);
    copies.copy(bandTop, drawing->cache, fillRow, 1);
    copies.endPass();
    // Each later pass lowers what lies below the background rows again; rows
    // pushed past the old clip line are dropped.
    copies.lowerRepeatedly(bandTop, bandBottom - bandTop, passes - 1);
    // Puts the moving headers against the old clip line: the same rows as
    // they stand after the passes, except for an old item area of no height,
    // where the single pass moved them by one row.
    copies.copy(bandBottom - movingHeight - 1, drawing->surface, bandTop + passes - 1, movingHeight + 1);
}

} // namespace stacklet
