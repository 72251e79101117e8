/*
 * Lets Qt draw a control's surface and converts between its device pixels and Qt's logical
 * coordinates, using the surface's whole-number scale.
 */
#include "host/common/qt/SurfaceImage.h"

#include <algorithm>
#include <cmath>

namespace stacklet {

namespace {

// Qt hands ratios such as 2.0000000001 for a 2× screen; those are 2.
constexpr double RatioTolerance = 1e-6;

} // namespace

int32_t deviceScaleForRatio(double ratio)
{
    // Rounds up, so 1.25 gives 2, while the tolerance keeps 2.0000000001 at 2.
    const double rounded = std::ceil(ratio - RatioTolerance);
    return int32_t(std::clamp(rounded, 1.0, double(Surface::MaxScale)));
}

// The image may refer to the surface's own pixels, so the surface must stay alive and keep its
// size while the image is used. The stride counts pixels, QImage wants bytes.
QImage surfaceView(const Surface& surface)
{
    if (surface.width() <= 0 || surface.height() <= 0)
        return {};
    QImage view(reinterpret_cast<const uchar*>(surface.row(0)), surface.width(), surface.height(),
                qsizetype(surface.stride() * sizeof(Pixel)), QImage::Format_RGB32);
    view.setDevicePixelRatio(surface.scale());
    return view;
}

QRect logicalRect(const Surface& surface)
{
    const Rect bounds = surface.logicalBounds();
    return QRect(0, 0, bounds.width(), bounds.height());
}

// Rounds outwards so no changed pixel is missed: at scale 2, device columns 3 to 5 give logical 1
// to 3.
QRect logicalRect(const Rect& area, int32_t scale)
{
    if (scale == 1)
        return QRect(area.left, area.top, area.width(), area.height());
    // Changed areas lie on the surface: whole, non-negative device pixels.
    const int32_t left = area.left / scale;
    const int32_t top = area.top / scale;
    const int32_t right = (area.right + scale - 1) / scale;
    const int32_t bottom = (area.bottom + scale - 1) / scale;
    return QRect(left, top, right - left, bottom - top);
}

Point devicePoint(const PictureBox& box, QPoint logical)
{
    const int32_t scale = box.surface().scale();
    return Point{logical.x() * scale, logical.y() * scale};
}

} // namespace stacklet
