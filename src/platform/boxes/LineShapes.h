#pragma once
// The pixels of the runtime's Line forms: a 1-pixel line that stops short of
// its end point, a box outline and a filled box, both including their corners.

#include "stacklet/platform/Color.h"
#include "stacklet/platform/PictureBox.h"
#include "stacklet/platform/Rect.h"
#include "stacklet/platform/Surface.h"

namespace stacklet {

// Draws `style` between `from` and `to` (within ±DrawingLimit) in `color`,
// only inside `drawable` (which must lie within the surface's logical bounds),
// each logical pixel as its N × N device pixels. Returns the device pixels
// changed; reports no damage.
Rect drawLineShape(Surface& surface, const Rect& drawable, Point from, Point to, Pixel color, LineStyle style);

} // namespace stacklet
