// An item's answer to a mouse event (input/ItemTransitions) and the drawing
// of its borders.

#include "input/ItemTransitions.h"
#include "model/MenuItem.h"
#include "stacklet/platform/Gdi.h"

namespace stacklet {

bool MenuItem::HitTest(int16_t iMousePosition, int32_t x, int32_t y)
{
    using ItemTransitions::Draw;
    using ItemTransitions::Pressed;
    if (!m_IsPainted)
        return false;
    const bool hit = PtInRect(m_HitRect, Point{x, y});
    const ItemTransitions::Outcome outcome = ItemTransitions::outcomeOf(iMousePosition, hit, m_State, m_IsPressed);
    switch (outcome.draw) {
    case Draw::Nothing: break;
    case Draw::Sunken: DrawBorder(Border::Sunken); break;
    case Draw::Erased: DrawBorder(Border::None); break;
    case Draw::Raised: DrawBorder(Border::Raised); break;
    }
    if (outcome.after == Pressed::Set)
        m_IsPressed = true;
    else if (outcome.after == Pressed::Clear)
        m_IsPressed = false;
    return hit;
}

void MenuItem::DrawBorder(int16_t iDirection)
{
    if (m_Parent)
        m_Parent->setScaleMode(ScaleModes::Pixels);
    if (!m_IsPainted)
        return;
    m_State = iDirection;
    hitChanged();
    if (!m_Parent)
        return;
    PictureBox& surface = *m_Parent;
    const Rect& r = m_BorderRect;
    // A border 36 high belongs to a whole item; a lower one to an item cut by
    // the clip line, which gets no bottom side.
    const bool whole = r.height() == 36;
    switch (iDirection) {
    case Border::Sunken:
        DrawEdge(surface.hDC(), r, BDR_SUNKENINNER, whole ? BF_RECT : BF_LEFT | BF_TOP | BF_RIGHT);
        break;
    case Border::Raised:
        DrawEdge(surface.hDC(), r, BDR_RAISEDOUTER, whole ? BF_RECT : BF_LEFT | BF_TOP | BF_RIGHT);
        break;
    case Border::None: {
        const auto shadow = SystemColor::ButtonShadow;
        const float left = float(r.left), top = float(r.top), right = float(r.right - 1), bottom = float(r.bottom - 1);
        if (whole) {
            surface.Line(left, top, right, bottom, shadow, LineStyle::Box);
        } else {
            surface.Line(left, top, right, top, shadow, LineStyle::BoxFilled);
            surface.Line(left, top, left, bottom, shadow, LineStyle::BoxFilled);
            surface.Line(right, top, right, bottom, shadow, LineStyle::BoxFilled);
        }
        break;
    }
    default: break; // stored, not drawn
    }
}

} // namespace stacklet
