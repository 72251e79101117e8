// How a displayed arrow reacts to the mouse, and the group's arrow click
// detection. Unlike an item, a displayed arrow always shows a border: dragging
// out of a pressed arrow pops it back up, dragging back in presses it again.
//
//  code  hit  condition                        drawn    IsPressed
//   -1   yes  BorderState != -1                pressed  True
//   -1   yes  BorderState == -1                -        True
//    0   yes  IsPressed and BorderState == 1   pressed  True
//    0   yes  otherwise                        -        -
//    1   yes  BorderState == -1                raised   False
//    1   yes  otherwise                        -        False
//   -1   no   BorderState == -1                raised   False
//   -1   no   otherwise                        -        False
//    0   no   BorderState == -1                raised   -
//    0   no   otherwise                        -        -
//    1   no                                    -        False

#include "model/Arrow.h"
#include "model/MouseCodes.h"
#include "model/Shelf.h"

namespace stacklet {

using MousePosition::Move;
using MousePosition::Press;
using MousePosition::Release;

bool Arrow::HitTest(int16_t iMousePosition, int32_t x, int32_t y)
{
    if (!m_IsDisplayed)
        return false;
    const bool hit = PtInRect(m_ArrowRect, Point{x, y});
    const bool sunken = m_BorderState == Border::Sunken;
    switch (iMousePosition) {
    case Press:
        if (hit) {
            if (!sunken)
                DrawBorder(Border::Sunken);
            m_IsPressed = true;
        } else {
            if (sunken)
                DrawBorder(Border::Raised);
            m_IsPressed = false;
        }
        break;
    case Move:
        if (hit) {
            if (m_IsPressed && m_BorderState == Border::Raised) {
                DrawBorder(Border::Sunken);
                m_IsPressed = true;
            }
        } else if (sunken) {
            DrawBorder(Border::Raised);
        }
        break;
    case Release:
        if (hit && sunken)
            DrawBorder(Border::Raised);
        m_IsPressed = false;
        break;
    default: break;
    }
    return hit;
}

int32_t Shelf::MouseProcessForArrows(int16_t iMousePosition, int32_t x, int32_t y)
{
    // A click needs the press and the release on the same displayed arrow;
    // moving out and back in between does not cancel it.
    int32_t result = 0;
    Arrow* arrows[2] = {&m_DownArrow, &m_UpArrow};
    for (int i = 0; i < 2; ++i) {
        // A hidden arrow is never hit, and a move records nothing unhit.
        if (iMousePosition == Move && !arrows[i]->IsDisplayed())
            continue;
        const bool hit = arrows[i]->HitTest(iMousePosition, x, y);
        int32_t& last = m_ArrowEvents[size_t(i)];
        if (hit && iMousePosition == Release) {
            if (last == Press)
                result = i == 0 ? ArrowClick::Down : ArrowClick::Up;
            last = Release;
        } else if (hit && iMousePosition == Press) {
            last = Press;
        } else if (hit && iMousePosition == Move) {
            if (last != Press)
                last = Move;
        } else if (!hit && iMousePosition == Release) {
            last = Release;
        }
    }
    return result;
}

} // namespace stacklet
