#include "host/common/qt/WheelNotches.h"

#include <QWheelEvent>

namespace stacklet {

int WheelNotches::take(const QWheelEvent& event)
{
    // A touchpad gesture starts afresh; so does a turn the other way, which
    // need not first undo what was turned before.
    const int delta = event.angleDelta().y();
    if (event.phase() == Qt::ScrollBegin || (delta != 0 && m_rest != 0 && (delta > 0) != (m_rest > 0)))
        m_rest = 0;
    m_rest += delta;
    const int notches = m_rest / Notch;
    m_rest -= notches * Notch;
    return notches;
}

} // namespace stacklet
