/*
 * Passes each event to Menus::MouseProcess with coordinates put through nearest, then reduces the
 * hit type and number to one answer.
 */
#include "input/MouseRouting.h"

#include "model/Menus.h"
#include "model/MouseCodes.h"
#include "stacklet/platform/Variant.h"

namespace stacklet::MouseRouting {

int32_t pressedGroup(Menus& menus, float x, float y)
{
    int32_t hitType = HitType::None;
    const int32_t n = menus.MouseProcess(MousePosition::Press, nearest(x), nearest(y), hitType);
    // The type is checked too: an arrow scroll in the same event overwrites it while n keeps its
    // number.
    return hitType == HitType::Header && n >= 1 ? n : 0;
}

void moved(Menus& menus, float x, float y)
{
    int32_t hitType = HitType::None;
    menus.MouseProcess(MousePosition::Move, nearest(x), nearest(y), hitType);
}

int32_t releasedItem(Menus& menus, float x, float y)
{
    int32_t hitType = HitType::None;
    const int32_t n = menus.MouseProcess(MousePosition::Release, nearest(x), nearest(y), hitType);
    return hitType == HitType::Item && n >= 1 ? n : 0;
}

} // namespace stacklet::MouseRouting
