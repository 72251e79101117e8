#include "host/quick/ItemView.h"

#include "host/common/qt/SurfaceImage.h"
#include "host/common/qt/TextSmoothing.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>

#include <cmath>

namespace stacklet {

void ItemView::update(const QRegion& region)
{
    m_dirty += region;
    m_item.update();
}

const QScreen* ItemView::screen() const
{
    const QQuickWindow* window = m_item.window();
    return window ? window->screen() : QGuiApplication::primaryScreen();
}

bool ItemView::motionAllowed() const
{
    // Qt Quick has no desktop effects switch of its own, nor styles.
    return !platformAsksForReducedMotion();
}

void ItemView::takeSize(QSize size)
{
    // An item given no size of its own takes its implicit size, at once.
    m_item.setImplicitWidth(size.width());
    m_item.setImplicitHeight(size.height());
}

QSize ItemView::containerSize() const
{
    return QSize(int(std::lround(m_item.width())), int(std::lround(m_item.height())));
}

QPoint ItemView::toGlobal(QPoint logical) const
{
    return m_item.mapToGlobal(QPointF(logical)).toPoint();
}

int32_t ItemView::screenScale() const
{
    const QQuickWindow* window = m_item.window();
    return deviceScaleForRatio(window ? window->effectiveDevicePixelRatio() : qGuiApp->devicePixelRatio());
}

bool ItemView::smoothsText() const
{
    return qtSmoothsText(QGuiApplication::font());
}

} // namespace stacklet
