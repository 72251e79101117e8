// Rebuilding the image cache: the control's SetupCache and the cache's own
// resize handling.

#include "control/StackletPrivate.h"

#include "render/Deferral.h"
#include "render/ImageCache.h"

namespace stacklet {

void StackletPrivate::SetupCache()
{
    settle();
    m_picCache.Cls();
    DrawCacheHeader();
    const int32_t total = m_Menus->TotalMenuItems();
    m_picCache.setScaleMode(ScaleModes::Pixels);
    // A change of height redraws the face through the resize handler.
    m_picCache.setHeight(float(ImageCache::Strip{}.height(total)));
    ImageCache::PaintIconCells(*m_Menus, m_picCache);
    m_cacheBuiltFrom = ImageCache::inputsOf(*m_Menus, m_picCache);
}

bool StackletPrivate::UpdateCacheForIcon()
{
    // A cache built from the same inputs but one cell's picture needs only that
    // cell drawn again; anything else, a full rebuild.
    if (m_cacheBuiltFrom && Deferral::shortcutsAllowed()) {
        const ImageCache::Inputs now = ImageCache::inputsOf(*m_Menus, m_picCache);
        if (now == *m_cacheBuiltFrom)
            return true;
        if (const std::optional<int32_t> cell = ImageCache::onlyChangedCell(*m_cacheBuiltFrom, now)) {
            ImageCache::RedrawIconCell(*m_Menus, m_picCache, *cell);
            m_cacheBuiltFrom = now;
            return true;
        }
    }
    SetupCache();
    return false;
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
