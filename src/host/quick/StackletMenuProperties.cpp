// The control's properties as the item's, its methods as slots, and the
// item's own: pacing, colours, text rendering and device scale.

#include "stacklet/quick/StackletMenu.h"

#include "host/common/qt/ControlProperties.h"
#include "host/common/qt/QtText.h"
#include "host/quick/StackletMenu_p.h"

#include <QQmlInfo>

namespace stacklet {

// The list macro receives this one by name, so StackletMenu goes ahead of the arguments given for
// each property; it is needed only for that one expansion.
#define STACKLET_PROPERTY(...) STACKLET_DEFINE_CONTROL_PROPERTY(StackletMenu, __VA_ARGS__)
STACKLET_CONTROL_PROPERTIES(STACKLET_PROPERTY)
#undef STACKLET_PROPERTY

void StackletMenu::refresh()
{
    // The local shared_ptr keeps the control alive until the call returns, even if the item lets
    // go of it meanwhile; with no control hosted, nothing happens.
    if (const std::shared_ptr<Stacklet> control = d->m_control)
        control->Refresh();
}

void StackletMenu::setupCache()
{
    if (const std::shared_ptr<Stacklet> control = d->m_control)
        control->SetupCache();
}

int StackletMenu::animationDuration() const
{
    return d->m_pacer.duration();
}

void StackletMenu::setAnimationDuration(int milliseconds)
{
    // Setting the value already in force emits no signal, so a QML binding that writes it back
    // does not loop.
    if (milliseconds == animationDuration())
        return;
    d->m_pacer.setDuration(milliseconds);
    emit animationDurationChanged();
}

bool StackletMenu::animationsEnabled() const
{
    return d->m_pacer.enabled();
}

void StackletMenu::setAnimationsEnabled(bool enabled)
{
    if (enabled == animationsEnabled())
        return;
    d->m_pacer.setEnabled(enabled);
    emit animationsEnabledChanged();
}

QString StackletMenu::colorTheme() const
{
    return d->m_theme;
}

void StackletMenu::setColorTheme(const QString& name)
{
    if (name == d->m_theme)
        return;
    if (name.isEmpty()) {
        // Cleared before the call, because followQuickPalette applies the palette only while no
        // theme is chosen.
        d->m_theme.clear();
        d->followQuickPalette();
    } else if (const SystemColors* table = SystemColors::named(toUtf8(name))) {
        // Stored only once the lookup has succeeded, so an unknown name leaves the theme as well
        // as the colours alone and emits nothing.
        d->m_theme = name;
        d->setColors(*table, false);
    } else {
        qmlWarning(this) << "StackletMenu: there is no colour table named \"" << name
                         << "\" (classic, dark, slate, or \"\" for the palette's); the colours stay as they were";
        return;
    }
    emit colorThemeChanged();
}

bool StackletMenu::smoothText() const
{
    return d->textRendering() == TextRendering::Smooth;
}

void StackletMenu::setSmoothText(bool smooth)
{
    // Compares the rendering in effect, not the request: if text is already smooth by default,
    // setting true records an explicit choice without a signal.
    const bool before = smoothText();
    d->setTextRendering(smooth ? TextRendering::Smooth : TextRendering::Monochrome);
    if (smoothText() != before)
        emit smoothTextChanged();
}

void StackletMenu::resetSmoothText()
{
    const bool before = smoothText();
    // An empty optional withdraws the explicit choice; the signal follows only if the rendering
    // then in effect differs.
    d->setTextRendering(std::nullopt);
    if (smoothText() != before)
        emit smoothTextChanged();
}

int StackletMenu::deviceScale() const
{
    return d->deviceScale();
}

} // namespace stacklet
