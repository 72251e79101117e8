#pragma once
// Where the item area of the current group ends: the top edge of the first
// header stacked at the bottom, or the surface's bottom when the last group is current.

#include "stacklet/platform/PictureBox.h"
#include "stacklet/platform/Variant.h"

#include <cstdint>

namespace stacklet {

[[nodiscard]] inline int32_t clipLine(const PictureBox& surface, int32_t groups, int32_t current, int32_t buttonHeight)
{
    return nearest(double(surface.ScaleHeight()) - double(groups - current) * buttonHeight);
}

} // namespace stacklet
