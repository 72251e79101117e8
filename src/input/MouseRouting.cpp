#include "input/MouseRouting.h"

#include "model/Menus.h"
#include "stacklet/platform/Variant.h"

namespace stacklet::MouseRouting {

int32_t pressedGroup(Menus& menus, float x, float y)
{
    int32_t hitType = 0;
    const int32_t n = menus.MouseProcess(-1, nearest(x), nearest(y), hitType);
    return hitType == 1 && n >= 1 ? n : 0;
}

void moved(Menus& menus, float x, float y)
{
    int32_t hitType = 0;
    menus.MouseProcess(0, nearest(x), nearest(y), hitType);
}

int32_t releasedItem(Menus& menus, float x, float y)
{
    int32_t hitType = 0;
    const int32_t n = menus.MouseProcess(1, nearest(x), nearest(y), hitType);
    return hitType == 2 && n >= 1 ? n : 0;
}

} // namespace stacklet::MouseRouting
