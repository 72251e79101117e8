#include "stacklet/platform/Window.h"

namespace stacklet {

namespace {

// Device pixels left of the origin belong to negative logical pixels too.
int32_t floorDivide(int32_t value, int32_t divisor)
{
    return value >= 0 ? value / divisor : -((-(value + 1)) / divisor) - 1;
}

} // namespace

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
    if (const int32_t scale = window->deviceScale(); scale > 1) {
        pt->x = floorDivide(pt->x, scale);
        pt->y = floorDivide(pt->y, scale);
    }
    return true;
}

} // namespace stacklet
