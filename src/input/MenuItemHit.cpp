// The item border state machine and the drawing of its borders.
//
//  code  hit  condition                 drawn    State  IsPressed
//   -1   yes  State != -1               sunken    -1    True
//   -1   yes  State == -1               -         -1    -
//    0   yes  State == 0, not pressed   raised     1    False
//    0   yes  State == 0, pressed       sunken    -1    True
//    0   yes  State != 0                -         -     -
//    1   yes  State is -1 or 0          raised     1    False
//    1   yes  State == 1                -          1    False
//  -1/1  no   State != 0                erased     0    False
//  -1/1  no   State == 0                -          0    False
//    0   no   State != 0                erased     0    -
//    0   no   State == 0                -          0    -
// An item that is not painted is never hit and never drawn on.

#include "model/MenuItem.h"
#include "model/MouseCodes.h"
#include "stacklet/platform/Gdi.h"

#include <array>
#include <optional>

namespace stacklet {

namespace {

using MousePosition::Move;
using MousePosition::Press;
using MousePosition::Release;

enum class Draw : int8_t { Nothing, Sunken, Erased, Raised };
enum class Pressed : int8_t { Keep, Set, Clear };
enum class When : int8_t { Always, StateZero, StateNotZero, StateSunken, StateNotSunken, StateRaised };

struct Transition {
    int16_t code;
    bool hit;
    When when;
    std::optional<bool> pressed; // the IsPressed the row needs, when it needs one
    Draw draw;
    Pressed after;
};

constexpr std::array<Transition, 13> Table{{
    {Press, true, When::StateNotSunken, std::nullopt, Draw::Sunken, Pressed::Set},
    {Press, true, When::StateSunken, std::nullopt, Draw::Nothing, Pressed::Keep},
    {Move, true, When::StateZero, false, Draw::Raised, Pressed::Clear},
    {Move, true, When::StateZero, true, Draw::Sunken, Pressed::Set},
    {Move, true, When::StateNotZero, std::nullopt, Draw::Nothing, Pressed::Keep},
    {Release, true, When::StateRaised, std::nullopt, Draw::Nothing, Pressed::Clear},
    {Release, true, When::Always, std::nullopt, Draw::Raised, Pressed::Clear},
    {Press, false, When::StateNotZero, std::nullopt, Draw::Erased, Pressed::Clear},
    {Press, false, When::StateZero, std::nullopt, Draw::Nothing, Pressed::Clear},
    {Release, false, When::StateNotZero, std::nullopt, Draw::Erased, Pressed::Clear},
    {Release, false, When::StateZero, std::nullopt, Draw::Nothing, Pressed::Clear},
    {Move, false, When::StateNotZero, std::nullopt, Draw::Erased, Pressed::Keep},
    {Move, false, When::StateZero, std::nullopt, Draw::Nothing, Pressed::Keep},
}};

bool matches(When when, int32_t state)
{
    switch (when) {
    case When::Always: return true;
    case When::StateZero: return state == Border::None;
    case When::StateNotZero: return state != Border::None;
    case When::StateSunken: return state == Border::Sunken;
    case When::StateNotSunken: return state != Border::Sunken;
    case When::StateRaised: return state == Border::Raised;
    }
    return false;
}

} // namespace

bool MenuItem::HitTest(int16_t iMousePosition, int32_t x, int32_t y)
{
    if (!m_IsPainted)
        return false;
    const bool hit = PtInRect(m_HitRect, Point{x, y});
    for (const Transition& row : Table) {
        if (row.code != iMousePosition || row.hit != hit || !matches(row.when, m_State))
            continue;
        if (row.pressed && *row.pressed != m_IsPressed)
            continue;
        switch (row.draw) {
        case Draw::Nothing: break;
        case Draw::Sunken: DrawBorder(Border::Sunken); break;
        case Draw::Erased: DrawBorder(Border::None); break;
        case Draw::Raised: DrawBorder(Border::Raised); break;
        }
        if (row.after == Pressed::Set)
            m_IsPressed = true;
        else if (row.after == Pressed::Clear)
            m_IsPressed = false;
        break;
    }
    return hit;
}

void MenuItem::DrawBorder(int16_t iDirection)
{
    if (m_Parent)
        m_Parent->setScaleMode(ScaleModes::Pixels);
    if (!m_IsPainted)
        return;
    m_State = iDirection;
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
