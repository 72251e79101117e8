#include "stacklet/platform/Variant.h"

#include <cmath>
#include <limits>

namespace stacklet {

double roundHalfEven(double value)
{
    // value - trunc(value) is exact, so a tie is seen exactly; a tie goes to
    // the even neighbour, which is twice the nearest whole number of the half.
    // NaN and the infinities pass through std::round unchanged.
    if (std::fabs(value - std::trunc(value)) == 0.5)
        return 2 * std::round(value / 2);
    return std::round(value);
}

int32_t nearest(double value)
{
    if (std::isnan(value))
        return 0;
    const double rounded = roundHalfEven(value);
    if (rounded <= double(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    if (rounded >= double(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return int32_t(rounded);
}

} // namespace stacklet
