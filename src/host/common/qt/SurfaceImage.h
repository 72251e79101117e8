#pragma once
// A control's drawing surface as Qt sees it: its pixels as a QImage, and the
// mapping between the device pixels it holds and the logical pixels of the
// item or widget that shows it.
//
// The control draws at a whole number of device pixels per logical pixel:
// the screen's devicePixelRatio rounded up (1.25 and 1.5 draw at 2, and Qt
// shrinks the picture the rest of the way; 2 and 3 are exact). Qt's
// coordinates are logical pixels; the surface, the pointer positions the
// picture box takes and the screen positions behind a double click are
// device pixels.

#include "stacklet/platform/PictureBox.h"
#include "stacklet/platform/Rect.h"
#include "stacklet/platform/Surface.h"

#include <QImage>
#include <QRect>

#include <cstdint>

namespace stacklet {

// The device scale for a devicePixelRatio: rounded up, 1 to Surface::MaxScale.
[[nodiscard]] int32_t deviceScaleForRatio(double ratio);

// The surface's pixels as an image without a copy, its device pixel ratio
// set to the surface's scale; valid while the surface is neither drawn on nor resized.
[[nodiscard]] QImage surfaceView(const Surface& surface);
// The logical rectangle the surface covers.
[[nodiscard]] QRect logicalRect(const Surface& surface);
// The logical rectangle that covers the changed device pixels `area`.
[[nodiscard]] QRect logicalRect(const Rect& area, int32_t scale);

// A logical or screen position as the device position `box` takes.
[[nodiscard]] Point devicePoint(const PictureBox& box, QPoint logical);

} // namespace stacklet
