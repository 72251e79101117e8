// The standard properties: stored, reported and persisted, but never applied
// to drawing, pointer shape, tool tips or input.

#include "control/StackletPrivate.h"

namespace stacklet {

void StackletPrivate::setWhatsThisHelpID(int32_t value)
{
    m_paints.enter(Entry::Settles);
    m_WhatsThisHelpID = value;
    propertyChanged(Property::WhatsThisHelpID);
}

void StackletPrivate::setToolTipText(const std::string& value)
{
    m_paints.enter(Entry::Settles);
    m_ToolTipText = value;
    propertyChanged(Property::ToolTipText);
}

void StackletPrivate::setMousePointer(int16_t value)
{
    m_paints.enter(Entry::Settles);
    m_MousePointer = value;
    propertyChanged(Property::MousePointer);
}

void StackletPrivate::setEnabled(bool value)
{
    m_paints.enter(Entry::Settles);
    m_Enabled = value;
    propertyChanged(Property::Enabled);
}

void StackletPrivate::setClipControls(bool value)
{
    m_paints.enter(Entry::Settles);
    m_ClipControls = value;
    propertyChanged(Property::ClipControls);
}

} // namespace stacklet
