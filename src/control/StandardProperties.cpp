// The standard properties: stored, reported and persisted, but never applied
// to drawing, pointer shape, tool tips or input.

#include "stacklet/Stacklet.h"

namespace stacklet {

void Stacklet::setWhatsThisHelpID(int32_t value)
{
    m_WhatsThisHelpID = value;
    propertyChanged("WhatsThisHelpID");
}

void Stacklet::setToolTipText(const std::string& value)
{
    m_ToolTipText = value;
    propertyChanged("ToolTipText");
}

void Stacklet::setMousePointer(int16_t value)
{
    m_MousePointer = value;
    propertyChanged("MousePointer");
}

void Stacklet::setEnabled(bool value)
{
    m_Enabled = value;
    propertyChanged("Enabled");
}

void Stacklet::setClipControls(bool value)
{
    m_ClipControls = value;
    propertyChanged("ClipControls");
}

} // namespace stacklet
