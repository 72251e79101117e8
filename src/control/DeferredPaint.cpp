// Repaints nobody watches are put off until something reads or changes what
// they would leave: the boxes' pixels (the surfaces run them when touched),
// the model (every entry of the control settles them first). A caption put
// whose repaint starts from an erased box drops the repaints still put off;
// a put whose next repaint draws again all it changed (cache cells, a group
// caption) keeps them and adds that repaint.

#include "control/StackletPrivate.h"

#include "model/Menus.h"
#include "render/Deferral.h"

#include <utility>

namespace stacklet {

void StackletPrivate::requestMenuPaint()
{
    // An earlier repaint runs first, with the model it was asked for.
    settle();
    if (!m_picMenu.Visible())
        return;
    if (m_picMenu.surface().hasDamageListener() || !Deferral::shortcutsAllowed()) {
        m_Menus->Paint();
        return;
    }
    m_deferredPaints = 1;
    m_picMenu.surface().deferUntilTouched([this] { settle(); });
    m_picCache.surface().deferUntilTouched([this] { settle(); });
}

void StackletPrivate::requestCoveringRepaint()
{
    if (m_deferredPaints == 0) {
        requestMenuPaint();
        return;
    }
    ++m_deferredPaints;
    m_picCache.surface().deferUntilTouched([this] { settle(); });
}

bool StackletPrivate::repaintsPutOff() const
{
    return m_deferredPaints > 0 && repaintsMayWait();
}

void StackletPrivate::repaintAfterCellChanges(size_t mostCells)
{
    // Drawing the cells is no read of the repaints still put off, which may
    // stay so: the cells they read, the repaint asked for here draws again.
    m_picCache.surface().deferUntilTouched(nullptr);
    if (UpdateCacheCells(mostCells)) {
        requestCoveringRepaint();
        return;
    }
    SetupCache();
    UserControl_Paint();
}

bool StackletPrivate::repaintsMayWait() const
{
    return !m_IsLoading && m_picMenu.Visible() && !m_picMenu.surface().hasDamageListener() &&
           Deferral::shortcutsAllowed();
}

void StackletPrivate::settle() const
{
    // Taken before the first paint: the paints touch the surfaces, whose
    // deferred work comes back here and must find nothing left to do.
    for (int32_t paints = std::exchange(m_deferredPaints, 0); paints > 0; --paints)
        m_Menus->Paint();
}

} // namespace stacklet
