// The drawing surface's mouse events: a pressed header makes its group
// current on the press; a click on an item raises MenuItemClick between two
// hover passes. Every handler keeps the control alive while it runs, because
// the container's code (PropertyChanged, the event) may release it meanwhile.

#include "stacklet/Events.h"
#include "control/StackletPrivate.h"

#include "input/MouseRouting.h"
#include "stacklet/platform/Variant.h"
#include "stacklet/platform/Window.h"

#include <cmath>

namespace stacklet {

namespace {

constexpr int16_t LeftButton = 1;

} // namespace

void StackletPrivate::picMenu_MouseDown(int16_t button, int16_t /*shift*/, float x, float y)
{
    // Hit testing reads the rectangles the last repaint recorded.
    m_paints.enter(Entry::Settles);
    if (button != LeftButton)
        return;
    const auto keepAlive = shared_from_this();
    if (const int32_t n = MouseRouting::pressedGroup(*m_Menus, x, y); n != 0)
        setMenuCur(n);
}

void StackletPrivate::picMenu_MouseMove(int16_t /*button*/, int16_t /*shift*/, float x, float y)
{
    m_paints.enter(Entry::Settles);
    MouseRouting::moved(*m_Menus, x, y);
}

void StackletPrivate::picMenu_MouseUp(int16_t button, int16_t shift, float x, float y)
{
    m_paints.enter(Entry::Settles);
    if (button != LeftButton)
        return;
    const auto keepAlive = shared_from_this();
    const int32_t n = MouseRouting::releasedItem(*m_Menus, x, y);
    if (n == 0)
        return;
    // The item stays raised while the container handles the click; the last
    // pass, as if the pointer stood at the corner, erases its border.
    picMenu_MouseMove(button, shift, x, y);
    // The arguments are temporaries: a value the handler writes back is ignored.
    Variant args[2] = {Variant(m_MenuCur), Variant(n)};
    m_site.raiseEvent(Event::MenuItemClick, args);
    picMenu_MouseMove(0, 0, 0, 0);
}

void StackletPrivate::mouse(const MouseEvent& event)
{
    // As the box gives its handlers a position: unchanged at scale 1 (the
    // handlers round it), the logical pixel that holds it at a device scale.
    const bool scaled = m_picMenu.surface().scale() != 1;
    const float x = scaled ? std::floor(event.x) : event.x;
    const float y = scaled ? std::floor(event.y) : event.y;
    const auto button = int16_t(event.button);
    const auto shift = int16_t(event.modifiers);
    switch (event.action) {
    case MouseAction::Press:
        picMenu_MouseDown(button, shift, x, y);
        break;
    case MouseAction::Move:
        picMenu_MouseMove(button, shift, x, y);
        break;
    case MouseAction::Release:
        picMenu_MouseUp(button, shift, x, y);
        break;
    case MouseAction::DoubleClick:
        // The event says where the pointer is: nothing to read back.
        m_paints.enter(Entry::Settles);
        picMenu_MouseDown(LeftButton, 0, x, y);
        break;
    }
}

void StackletPrivate::picMenu_DblClick()
{
    m_paints.enter(Entry::Settles);
    // The second press of a double click arrives only as this notification;
    // it acts as a press at the pointer.
    // A failed read of the pointer is skipped like any failing step.
    Point pt;
    GetCursorPos(m_picMenu.hWnd(), &pt);
    ScreenToClient(m_picMenu.hWnd(), &pt);
    picMenu_MouseDown(LeftButton, 0, float(pt.x), float(pt.y));
}

} // namespace stacklet
