#include "stacklet/platform/Window.h"

namespace stacklet {

bool GetCursorPos(HWND window, Point* pt)
{
    if (!window || !pt || !window->screen())
        return false;
    *pt = window->screen()->cursorPos();
    return true;
}

bool ScreenToClient(HWND window, Point* pt)
{
    if (!window || !pt)
        return false;
    pt->x -= window->screenOrigin().x;
    pt->y -= window->screenOrigin().y;
    return true;
}

} // namespace stacklet
