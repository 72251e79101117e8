/*
 * Derives a widget's whole-number device scale, paints an image by logical rectangles, and signals
 * through an event filter that the scale may have changed; the callback is passed no value.
 */
#include "host/qt/DeviceScale.h"

#include <QEvent>
#include <QPainter>

namespace stacklet {

namespace {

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
            // Runs before the widget itself handles the event, which is then passed on.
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
    return deviceScaleForRatio(widget.devicePixelRatioF());
}

void drawSurface(QPainter& painter, const QImage& view, const QRect& from, const QRect& area)
{
    // The source rectangle counts image pixels: at ratio 2, a `from` 100 wide reads 200.
    const qreal scale = view.devicePixelRatio();
    painter.drawImage(QRectF(area), view,
                      QRectF(from.x() * scale, from.y() * scale, from.width() * scale, from.height() * scale));
}

void watchDeviceScale(QWidget& widget, std::function<void()> changed)
{
    // Owned by the widget, its QObject parent, which deletes it.
    new DeviceScaleWatch(widget, std::move(changed));
}

} // namespace stacklet
