#include "host/qt/DeviceScale.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace stacklet {

namespace {

// Qt hands ratios such as 2.0000000001 for a 2× screen; those are 2.
constexpr double RatioTolerance = 1e-6;

class DeviceScaleWatch final : public QObject {
public:
    DeviceScaleWatch(QWidget& widget, std::function<void()> changed)
        : QObject(&widget), m_changed(std::move(changed))
    {
        widget.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::ScreenChangeInternal:
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
        case QEvent::DevicePixelRatioChange:
#endif
            m_changed();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_changed;
};

} // namespace

int32_t deviceScaleOf(const QWidget& widget)
{
    const double ratio = std::ceil(widget.devicePixelRatioF() - RatioTolerance);
    return int32_t(std::clamp(ratio, 1.0, double(Surface::MaxScale)));
}

QImage surfaceView(const Surface& surface)
{
    if (surface.width() <= 0 || surface.height() <= 0)
        return {};
    QImage view(reinterpret_cast<const uchar*>(surface.row(0)), surface.width(), surface.height(),
                qsizetype(surface.stride() * sizeof(Pixel)), QImage::Format_RGB32);
    view.setDevicePixelRatio(surface.scale());
    return view;
}

void drawSurface(QPainter& painter, const QImage& view, const QRect& from, const QRect& area)
{
    const qreal scale = view.devicePixelRatio();
    painter.drawImage(QRectF(area), view,
                      QRectF(from.x() * scale, from.y() * scale, from.width() * scale, from.height() * scale));
}

QRect logicalRect(const Surface& surface)
{
    const Rect bounds = surface.logicalBounds();
    return QRect(0, 0, bounds.width(), bounds.height());
}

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

QPointF devicePosition(const PictureBox& box, QPointF logical)
{
    return logical * qreal(box.surface().scale());
}

Point devicePoint(const PictureBox& box, QPoint logical)
{
    const int32_t scale = box.surface().scale();
    return Point{logical.x() * scale, logical.y() * scale};
}

void watchDeviceScale(QWidget& widget, std::function<void()> changed)
{
    new DeviceScaleWatch(widget, std::move(changed));
}

} // namespace stacklet
