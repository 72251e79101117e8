#pragma once
// The widget's screen density as the control's device scale, and the
// surface drawn into the widget (host/common/qt/SurfaceImage.h maps between
// device and logical pixels).

#include "host/common/qt/SurfaceImage.h"

#include <QImage>
#include <QRect>
#include <QWidget>

#include <cstdint>
#include <functional>

class QPainter;

namespace stacklet {

// The device scale for `widget`'s screen: its devicePixelRatio rounded up, 1 to Surface::MaxScale.
[[nodiscard]] int32_t deviceScaleOf(const QWidget& widget);

// Draws the part of `view` at the logical rectangle `from` (of the view's
// own logical pixels) into the widget's logical rectangle `area` of its size.
void drawSurface(QPainter& painter, const QImage& view, const QRect& from, const QRect& area);

// Calls `changed` when `widget` may have come to a screen of another density:
// when it is shown, when its window moves to another screen and, on Qt 6.6
// and later, when the ratio itself changes.
void watchDeviceScale(QWidget& widget, std::function<void()> changed);

} // namespace stacklet
