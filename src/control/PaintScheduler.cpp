#include "control/PaintScheduler.h"

#include "model/Menus.h"
#include "render/Deferral.h"
#include "stacklet/platform/PictureBox.h"

#include <utility>

namespace stacklet {

void PaintScheduler::enterWithPaintsPutOff(Entry entry)
{
    switch (entry) {
    case Entry::Keeps:
        return;
    case Entry::Discards:
        // Only while nobody could have seen them: a listener installed since,
        // or a box hidden or loading, gets them drawn.
        if (mayWait()) {
            for (; m_putOff > 0; --m_putOff)
                m_menus->forgoPaint();
            return;
        }
        settle();
        return;
    case Entry::Settles:
        settle();
        return;
    }
}

bool PaintScheduler::mayWait() const
{
    return m_containerReadsThroughViews && !m_loading && m_menuBox.Visible() &&
           !m_menuBox.surface().hasDamageListener() && Deferral::shortcutsAllowed();
}

bool PaintScheduler::slideWaiting() const
{
    return m_putOff == 1 && mayWait() && m_menus->nextPaintSlides();
}

void PaintScheduler::requestPaint()
{
    // An earlier repaint runs first, with the model it was asked for.
    settle();
    if (!m_menuBox.Visible())
        return;
    if (mayWait())
        m_putOff = 1;
    else
        m_menus->Paint();
}

void PaintScheduler::requestCovering()
{
    if (m_putOff == 0)
        requestPaint();
    else
        ++m_putOff;
}

void PaintScheduler::settle()
{
    // Taken first: a paint may reach the container (damage), which may enter
    // the control again and must find nothing left to run.
    for (int32_t paints = std::exchange(m_putOff, 0); paints > 0; --paints)
        m_menus->Paint();
}

} // namespace stacklet
