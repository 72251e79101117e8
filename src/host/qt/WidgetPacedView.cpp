#include "host/qt/WidgetPacedView.h"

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

void WidgetPacedView::update(const QRegion& region)
{
    m_widget.update(region);
}

const QScreen* WidgetPacedView::screen() const
{
    return m_widget.screen();
}

bool WidgetPacedView::motionAllowed() const
{
    if (platformAsksForReducedMotion())
        return false;
    // UI_General is the desktop's master switch of interface animations; a
    // style that animates no widget asks for none either.
    if (desktopReportsEffects() && !QApplication::isEffectEnabled(Qt::UI_General))
        return false;
    return m_widget.style()->styleHint(QStyle::SH_Widget_Animation_Duration, nullptr, &m_widget) > 0;
}

} // namespace stacklet
