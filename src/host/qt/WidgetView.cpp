#include "host/qt/WidgetView.h"

#include "host/common/qt/QtText.h"
#include "host/common/qt/TextSmoothing.h"
#include "host/qt/DeviceScale.h"
#include "host/qt/StackletWidget_p.h"

#include <QApplication>
#include <QStyle>
#include <QWidget>

namespace stacklet {

namespace {

// Whether Qt's effect settings come from the desktop. On X11 and Wayland a
// platform theme reads them only inside a desktop session; without one
// (a bare X server, the offscreen platform) every effect reads as off,
// which says nothing about what the user wants.
bool desktopReportsEffects()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    return qEnvironmentVariableIsSet("XDG_CURRENT_DESKTOP");
#else
    return true;
#endif
}

} // namespace

void WidgetView::update(const QRegion& region)
{
    m_widget.update(region);
}

const QScreen* WidgetView::screen() const
{
    return m_widget.screen();
}

bool WidgetView::motionAllowed() const
{
    if (platformAsksForReducedMotion())
        return false;
    // UI_General is the desktop's master switch of interface animations; a
    // style that animates no widget asks for none either.
    if (desktopReportsEffects() && !QApplication::isEffectEnabled(Qt::UI_General))
        return false;
    return m_widget.style()->styleHint(QStyle::SH_Widget_Animation_Duration, nullptr, &m_widget) > 0;
}

void WidgetView::takeSize(QSize size)
{
    m_widget.resize(size);
    m_widget.updateGeometry();
}

QSize WidgetView::containerSize() const
{
    return m_widget.size();
}

QPoint WidgetView::toGlobal(QPoint logical) const
{
    return m_widget.mapToGlobal(logical);
}

int32_t WidgetView::screenScale() const
{
    return deviceScaleOf(m_widget);
}

bool WidgetView::smoothsText() const
{
    return qtSmoothsText(m_widget.font());
}

void WidgetView::hostedChanged(const Stacklet* control)
{
    // The tool tip is a standard property the container applies.
    m_widget.setToolTip(control ? toQString(control->ToolTipText()) : QString());
}

void WidgetView::initialising(bool begins)
{
    // A load reports the group it ends on, once.
    StackletWidgetPrivate::of(m_widget).m_groupReportsHeld += begins ? 1 : -1;
}

void WidgetView::hostingDone()
{
    StackletWidgetPrivate::of(m_widget).reportCurrentGroup();
}

} // namespace stacklet
