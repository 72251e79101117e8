#pragma once
// The pictures the control carries: the default item icon, the two arrow
// bitmaps, the about box icon and the toolbox bitmap. Each call decodes a
// fresh picture object, so two controls never share one.

#include "stacklet/platform/Picture.h"

namespace stacklet {

// A blank white page with a grey outline, a dark right and bottom edge and a
// folded top-right corner: a 16-colour icon with a 32 × 32 and a 16 × 16 image.
[[nodiscard]] Picture builtinItemIcon();
// 16 × 16, 8 bits per pixel.
[[nodiscard]] Picture builtinUpArrow();
[[nodiscard]] Picture builtinDownArrow();
// 32 × 32, 16 colours.
[[nodiscard]] Picture builtinAboutIcon();
// 16 × 15, 16 colours: how designers show the control in their toolboxes.
[[nodiscard]] Picture builtinToolboxBitmap();

} // namespace stacklet
