/*
 * Turns the hosted control's callbacks into signals of the Quick item, so that QML can react to
 * property changes, messages and item clicks.
 */
#include "host/quick/MenuSite.h"

#include "host/common/qt/ControlProperties.h"
#include "host/common/qt/QtText.h"

#include "stacklet/quick/StackletMenu.h"

namespace stacklet {

MenuSite::MenuSite(StackletMenu& item, std::function<Stacklet*()> hosted)
    : QtControlSite(item, std::move(hosted)), m_item(item)
{
}

void MenuSite::propertyChanged(std::string_view name)
{
    emit m_item.controlPropertyChanged(toQString(name));
    notifyControlProperty(m_item, name);
    // Every stored property is part of the form's text.
    emit m_item.formChanged();
}

void MenuSite::msgBox(std::string_view text, std::string_view /*title*/)
{
    // The title is dropped: the signal carries the text alone.
    emit m_item.messageShown(toQString(text));
}

void MenuSite::menuItemClicked(int group, int item)
{
    emit m_item.menuItemClicked(group, item);
}

} // namespace stacklet
