#include "input/MouseRouting.h"

#include "model/Menus.h"
#include "model/MouseCodes.h"
#include "stacklet/platform/Variant.h"

namespace stacklet::MouseRouting {

namespace {

// Containers hand over whole pixels, which pass as they are; anything else
// (a fraction, NaN, a value beyond the Long range) rounds as the runtime's
// conversion does. Every move goes through here.
int32_t pixelOf(float position)
{
    constexpr float WholeRange = 1e9f;
    if (position >= -WholeRange && position <= WholeRange) {
        const auto whole = int32_t(position);
        if (float(whole) == position)
            return whole;
    }
    return nearest(position);
}

} // namespace

int32_t pressedGroup(Menus& menus, float x, float y)
{
    int32_t hitType = HitType::None;
    const int32_t n = menus.MouseProcess(MousePosition::Press, pixelOf(x), pixelOf(y), hitType);
    return hitType == HitType::Header && n >= 1 ? n : 0;
}

void moved(Menus& menus, float x, float y)
{
    int32_t hitType = HitType::None;
    menus.MouseProcess(MousePosition::Move, pixelOf(x), pixelOf(y), hitType);
}

int32_t releasedItem(Menus& menus, float x, float y)
{
    int32_t hitType = HitType::None;
    const int32_t n = menus.MouseProcess(MousePosition::Release, pixelOf(x), pixelOf(y), hitType);
    return hitType == HitType::Item && n >= 1 ? n : 0;
}

} // namespace stacklet::MouseRouting
