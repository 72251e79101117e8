// The control's properties as the widget's Qt properties and its methods as
// slots.

#include "stacklet/qt/StackletWidget.h"

#include "host/common/qt/ControlProperties.h"
#include "host/qt/QtConversions.h"
#include "host/qt/StackletWidget_p.h"

namespace stacklet {

#define STACKLET_PROPERTY(...) STACKLET_DEFINE_CONTROL_PROPERTY(StackletWidget, __VA_ARGS__)
// The entry macro fixes the class name, so the list expands against StackletWidget with its own
// arguments only. The icon accessors below are written by hand because they convert between
// QPixmap and the control's picture.
STACKLET_CONTROL_PROPERTIES(STACKLET_PROPERTY)

QPixmap StackletWidget::menuItemIcon() const
{
    const std::shared_ptr<Stacklet> control = d->m_control;
    return control ? QPixmap::fromImage(toQImage(control->MenuItemIcon())) : QPixmap();
}

void StackletWidget::setMenuItemIcon(const QPixmap& value)
{
    // Writing goes through ensureControl() where reading takes m_control as it is; if there is
    // still no control, the value is dropped.
    if (const std::shared_ptr<Stacklet> control = d->ensureControl())
        control->setMenuItemIcon(toPicture(value));
}

#undef STACKLET_PROPERTY

void StackletWidget::refresh()
{
    // The local shared pointer keeps the control alive until the call returns, even if m_control
    // is replaced meanwhile. Without a control this does nothing.
    if (const std::shared_ptr<Stacklet> control = d->m_control)
        control->Refresh();
}

void StackletWidget::setupCache()
{
    if (const std::shared_ptr<Stacklet> control = d->m_control)
        control->SetupCache();
}

void StackletWidget::showAboutBox()
{
    if (const std::shared_ptr<Stacklet> control = d->ensureControl())
        control->ShowAboutBox();
}

int StackletWidget::animationDuration() const
{
    return d->m_pacer.duration();
}

void StackletWidget::setAnimationDuration(int milliseconds)
{
    // Kept in the pacer, so it can be set before a control is hosted.
    d->m_pacer.setDuration(milliseconds);
}

bool StackletWidget::animationsEnabled() const
{
    return d->m_pacer.enabled();
}

void StackletWidget::setAnimationsEnabled(bool enabled)
{
    d->m_pacer.setEnabled(enabled);
}

} // namespace stacklet
