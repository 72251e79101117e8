// The standard properties: stored, reported and persisted, but never applied
// to drawing, pointer shape, tool tips or input.

#include "control/StackletPrivate.h"

namespace stacklet {

void StackletPrivate::setWhatsThisHelpID(int32_t value)
{
    settle();
    m_WhatsThisHelpID = value;
    propertyChanged("WhatsThisHelpID");
}

void StackletPrivate::setToolTipText(const std::string& value)
{
    settle();
    m_ToolTipText = value;
    propertyChanged("ToolTipText");
}

void StackletPrivate::setMousePointer(int16_t value)
{
    settle();
    m_MousePointer = value;
    propertyChanged("MousePointer");
}

void StackletPrivate::setEnabled(bool value)
{
    settle();
    m_Enabled = value;
    propertyChanged("Enabled");
}

void StackletPrivate::setClipControls(bool value)
{
    settle();
    m_ClipControls = value;
    propertyChanged("ClipControls");
}

} // namespace stacklet
