/*
 * Clamps and rounds in double, which holds each int32_t exactly, so the closing cast cannot
 * overflow for a non-negative limit.
 */
#include "platform/boxes/PixelRounding.h"

#include <algorithm>
#include <cmath>

namespace stacklet {

int32_t roundHalfEven(float value, int32_t limit)
{
    if (std::isnan(value))
        return 0;
    const double clamped = std::clamp(double(value), -double(limit), double(limit));
    double whole = std::floor(clamped);
    const double fraction = clamped - whole;
    // For -2.5, floor gives -3 with fraction 0.5; -3 is odd, so the result steps up to -2.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0))
        whole += 1.0;
    return int32_t(whole);
}

} // namespace stacklet
