// Placing, drawing and hiding a scroll arrow. The up arrow sits 6 pixels
// below the current group's header, the down arrow's bottom edge 8 pixels
// above the first header of the bottom stack; both 6 pixels inside the
// surface's right edge.

#include "model/Arrow.h"
#include "model/MouseCodes.h"
#include "model/Shelf.h"
#include "stacklet/platform/Gdi.h"
#include "stacklet/platform/Variant.h"

namespace stacklet {

namespace {

constexpr int32_t ArrowSize = 16;
constexpr int32_t ArrowInset = 6;

} // namespace

void Arrow::Show(int32_t headerCount)
{
    if (!m_Parent || !m_Parent->Visible())
        return;
    m_Parent->setScaleMode(ScaleModes::Pixels);
    const int32_t left = nearest(double(m_Parent->ScaleWidth()) - ArrowInset - ArrowSize);
    int32_t top = 0;
    if (m_ArrowType == Up) {
        if (headerCount == 0)
            return;
        top = headerCount * m_ButtonHeight + ArrowInset;
    } else {
        top = nearest(double(m_Parent->ScaleHeight()) - ArrowInset - double(m_ButtonHeight) * headerCount);
    }
    m_ArrowRect = Rect{left, top, left + ArrowSize, top + ArrowSize};
    // A surface too narrow for the arrow puts it at 0: it is then neither drawn nor shown.
    if (m_ArrowRect.left != 0) {
        m_IsDisplayed = true;
        DrawBorder(Border::Raised);
    }
}

void Arrow::Hide()
{
    if (!m_IsDisplayed)
        return;
    if (m_Parent)
        m_Parent->Line(float(m_ArrowRect.left), float(m_ArrowRect.top), float(m_ArrowRect.right),
                       float(m_ArrowRect.bottom), SystemColor::ButtonShadow, LineStyle::BoxFilled);
    m_IsDisplayed = false;
}

void Arrow::DrawBorder(int16_t iDirection)
{
    if (!m_IsDisplayed || !m_Parent)
        return;
    const Rect& r = m_ArrowRect;
    // The picture first, the two-pixel edge over its outer pixels; the pressed
    // look shifts the picture one pixel right and down.
    if (iDirection == Border::Raised) {
        (void)m_Parent->PaintPicture(m_Bitmap, float(r.left), float(r.top), float(m_Bitmap.width()),
                                     float(m_Bitmap.height()));
        DrawEdge(m_Parent->hDC(), r, EDGE_RAISED, BF_RECT);
        m_BorderState = Border::Raised;
    } else if (iDirection == Border::Sunken) {
        (void)m_Parent->PaintPicture(m_Bitmap, float(r.left + 1), float(r.top + 1), float(r.width() - 1),
                                     float(r.height() - 1));
        DrawEdge(m_Parent->hDC(), r, EDGE_SUNKEN, BF_RECT);
        m_BorderState = Border::Sunken;
    }
}

void Shelf::HideButton(int16_t iThisButton, int32_t /*lOffset*/)
{
    if (iThisButton == Arrow::Up)
        m_UpArrow.Hide();
    else
        m_DownArrow.Hide();
}

} // namespace stacklet
