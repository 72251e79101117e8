#pragma once
// The widget's screen density as the control's device scale.
//
// The control draws at a whole number of device pixels per logical pixel:
// the widget's devicePixelRatio rounded up (1.25 and 1.5 draw at 2, and Qt
// shrinks the picture the rest of the way; 2 and 3 are exact). Qt's widget
// coordinates are logical pixels; the surface, the pointer positions the
// picture box takes and the screen positions behind a double click are device
// pixels, so each is mapped here.

#include "stacklet/platform/PictureBox.h"
#include "stacklet/platform/Rect.h"
#include "stacklet/platform/Surface.h"

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QWidget>

#include <cstdint>
#include <functional>

class QPainter;

namespace stacklet {

// The device scale for `widget`'s screen: its devicePixelRatio rounded up, 1 to Surface::MaxScale.
[[nodiscard]] int32_t deviceScaleOf(const QWidget& widget);

// The surface's pixels as an image without a copy, its device pixel ratio
// set to the surface's scale; valid while the surface is neither drawn on nor resized.
[[nodiscard]] QImage surfaceView(const Surface& surface);
// Draws the part of `view` at the logical rectangle `from` (of the view's
// own logical pixels) into the widget's logical rectangle `area` of its size.
void drawSurface(QPainter& painter, const QImage& view, const QRect& from, const QRect& area);
// The widget rectangle the surface covers.
[[nodiscard]] QRect logicalRect(const Surface& surface);
// The widget rectangle that covers the changed device pixels `area`.
[[nodiscard]] QRect logicalRect(const Rect& area, int32_t scale);

// A widget or screen position as the device position `box` takes.
[[nodiscard]] QPointF devicePosition(const PictureBox& box, QPointF logical);
[[nodiscard]] Point devicePoint(const PictureBox& box, QPoint logical);

// Calls `changed` when `widget` may have come to a screen of another density:
// when it is shown, when its window moves to another screen and, on Qt 6.6
// and later, when the ratio itself changes.
void watchDeviceScale(QWidget& widget, std::function<void()> changed);

} // namespace stacklet
