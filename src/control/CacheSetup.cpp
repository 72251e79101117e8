// Rebuilding the image cache: the control's SetupCache and the cache's own
// resize handling.

#include "control/StackletPrivate.h"

#include "render/ImageCache.h"

namespace stacklet {

void StackletPrivate::SetupCache()
{
    m_picCache.Cls();
    DrawCacheHeader();
    const int32_t total = m_Menus->TotalMenuItems();
    m_picCache.setScaleMode(ScaleModes::Pixels);
    // A change of height redraws the face through the resize handler.
    m_picCache.setHeight(float(ImageCache::Strip{}.height(total)));
    ImageCache::PaintIconCells(*m_Menus, m_picCache);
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
