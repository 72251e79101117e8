/*
 * Connects a hosted control to its Qt container. Finished downloads are signalled from a worker
 * thread and posted to the container's thread, menu clicks are unpacked for the deriving class,
 * and the pointer position is given in device pixels.
 */
#include "host/common/qt/QtControlSite.h"

#include "host/common/qt/SurfaceImage.h"

#include "stacklet/Events.h"

#include <QCursor>
#include <QMetaObject>
#include <QObject>

namespace stacklet {

QtControlSite::QtControlSite(QObject& context, std::function<Stacklet*()> hosted)
    : m_context(context), m_hosted(std::move(hosted)), m_sites(*this, [this] {
          // On the worker thread: only posting is safe here.
          QMetaObject::invokeMethod(&m_context, [this] { deliverDownloads(); }, Qt::QueuedConnection);
      })
{
}

// Every other event is dropped, as is a click whose two arguments do not both convert to integers,
// so menuItemClicked gets only converted numbers.
void QtControlSite::raiseEvent(DispId event, std::span<Variant> args)
{
    if (event != Event::MenuItemClick || args.size() != 2)
        return;
    int32_t menuNumber = 0;
    int32_t menuItem = 0;
    if (toLong(args[0], menuNumber) != DispStatus::Ok || toLong(args[1], menuItem) != DispStatus::Ok)
        return;
    menuItemClicked(int(menuNumber), int(menuItem));
}

Status QtControlSite::asyncRead(std::string_view target, int32_t /*readType*/, std::string_view /*propertyName*/)
{
    return Error{std::string(target) + ": reads are started through the reading control's own site"};
}

// Runs later than the wake-up that posted it, so there may be no current site by then.
void QtControlSite::deliverDownloads()
{
    // Only the hosted control's site can have finished reads: the others are cancelled.
    if (ControlReads* site = m_sites.current())
        site->deliverFinished();
}

Point QtControlSite::cursorPos() const
{
    Stacklet* control = m_hosted();
    if (!control)
        return Point{QCursor::pos().x(), QCursor::pos().y()};
    // With a surface scale of 2, a pointer at (100, 40) becomes (200, 80).
    return devicePoint(control->picMenu(), QCursor::pos());
}

} // namespace stacklet
