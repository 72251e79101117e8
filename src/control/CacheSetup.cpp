// Rebuilding the image cache: the control's SetupCache and the cache's own
// resize handling.

#include "control/StackletPrivate.h"

#include "render/Deferral.h"
#include "render/ImageCache.h"

#include <limits>

namespace stacklet {

void StackletPrivate::SetupCache()
{
    m_paints.enter(Entry::Settles);
    if (!UpdateCacheCells(std::numeric_limits<size_t>::max()))
        RebuildCache();
}

void StackletPrivate::repaintAfterCellChanges(size_t mostCells)
{
    if (UpdateCacheCells(mostCells)) {
        m_paints.requestCovering();
        return;
    }
    SetupCache();
    UserControl_Paint();
}

void StackletPrivate::RebuildCache()
{
    m_picCache.Cls();
    DrawCacheHeader();
    m_picCache.setScaleMode(ScaleModes::Pixels);
    ImageCache::SetStripHeight(*m_Menus, m_picCache);
    ImageCache::PaintIconCells(*m_Menus, m_picCache);
    m_cacheBuiltFrom = ImageCache::inputsOf(*m_Menus, m_picCache);
}

bool StackletPrivate::UpdateCacheCells(size_t most)
{
    // A cache drawn from the same inputs but some cells' pictures, or with
    // cells added or taken away, needs only those cells drawn again.
    if (!m_cacheBuiltFrom || !Deferral::shortcutsAllowed())
        return false;
    const std::optional<std::vector<int32_t>> cells = ImageCache::changedCells(*m_cacheBuiltFrom, *m_Menus, m_picCache);
    if (!cells || cells->size() > most)
        return false;
    ImageCache::UpdateIconCells(*m_Menus, m_picCache, *m_cacheBuiltFrom, *cells);
    return true;
}

void StackletPrivate::DrawCacheHeader()
{
    ImageCache::DrawHeaderFace(m_picCache);
}

void StackletPrivate::picCache_Resize()
{
    DrawCacheHeader();
}

} // namespace stacklet
