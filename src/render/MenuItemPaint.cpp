// One item of the current group: its icon copied from its cache cell, its
// caption centred below in white, both cut at the clip line, and the
// rectangles hit testing and border drawing use. Nothing is erased and no
// border is drawn here.

#include "model/MenuItem.h"
#include "render/ImageCache.h"
#include "stacklet/platform/Gdi.h"
#include "stacklet/platform/Variant.h"

namespace stacklet {

namespace {

constexpr int32_t ItemPitch = 64;
constexpr int32_t IconSize = 32;

} // namespace

bool MenuItem::PaintButton(int32_t firstShown, int32_t iconStart, int32_t menuCur, int32_t clipY)
{
    hitChanged();
    if (m_Index < firstShown) {
        m_IsPainted = false;
        return true;
    }
    const int32_t B = m_ButtonHeight;
    const int32_t k = m_Index - firstShown + 1;
    // The first shown icon starts 14 pixels below the current header's bottom edge.
    setTop(ItemPitch * k - 32 + (menuCur - 1) * B);
    int32_t W = 0;
    if (m_Parent) {
        m_Parent->setScaleMode(ScaleModes::Pixels);
        W = nearest(m_Parent->ScaleWidth());
        setLeft(W / 2 - 16);
    }
    if (m_Top > clipY) {
        m_IsPainted = false;
        return false;
    }
    const bool cut = m_Bottom > clipY;
    m_IsPainted = true;
    // Without a surface, what needs no text metric is still worked out.
    m_CaptionY = m_Top + 36;
    m_BorderRect = Rect{m_Left - 2, m_Top - 2, m_Right + 2, cut ? clipY : m_Bottom + 2};
    auto hitRectDownTo = [this](int32_t bottom) { return Rect{m_Left - 6, m_Top - 6, m_Right + 6, bottom}; };
    if (cut)
        m_HitRect = hitRectDownTo(clipY);
    if (!m_Parent)
        return false;
    PictureBox& surface = *m_Parent;

    m_CaptionX = W / 2 - nearest(surface.TextWidth(m_Caption)) / 2;
    if (!cut)
        m_HitRect = hitRectDownTo(nearest(double(surface.TextHeight(m_Caption)) + m_Bottom + 5));

    const int32_t iconHeight = cut ? clipY - m_Top : IconSize;
    if (m_Cache)
        BitBlt(surface.hDC(), m_Left, m_Top, IconSize, iconHeight, m_Cache->hDC(), 0,
               ImageCache::Strip{B}.cellTop(iconStart + k), SRCCOPY);
    if (cut)
        return false;

    surface.setCurrentX(float(m_CaptionX));
    surface.setCurrentY(float(m_CaptionY));
    surface.setForeColor(White);
    if (surface.CurrentY() + surface.TextHeight(m_Caption) < float(clipY)) {
        surface.Print(m_Caption);
        return true;
    }
    // The caption reaches the clip line: print it through a clipping region
    // that ends there, and take the clipping away again at once.
    HDC dc = surface.hDC();
    const int32_t saved = SaveDC(dc);
    HRGN region = CreateRectRgnIndirect(Rect{0, m_CaptionY, nearest(surface.Width()), clipY});
    SelectClipRgn(dc, region);
    surface.Print(m_Caption);
    DeleteObject(region);
    RestoreDC(dc, saved);
    return false;
}

} // namespace stacklet
