/*
 * Feeds Qt Quick's events to a hosted control and keeps that control in step with the item's size,
 * position, palette and device scale. The private object gives access to the control, its keyboard
 * handling and its site; the item's event handlers mostly forward to it. The control may not exist
 * until componentComplete, which asks for one if none is there by then, so code that can run
 * earlier tests for null. Presses, releases and keyboard focus moves also refresh what assistive
 * tools are told.
 */
#include "stacklet/quick/StackletMenu.h"

#include "host/quick/StackletMenu_p.h"

#include "host/common/qt/PaletteColors.h"
#include "host/common/qt/QtResources.h"
#include "host/common/qt/SurfaceImage.h"
#include "host/quick/QuickPalette.h"
#include "host/quick/StackletMenuAccessible.h"

#include "stacklet/platform/PictureBox.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QQuickWindow>
#include <QWheelEvent>

#include <cmath>

namespace stacklet {

// The site is given a lookup rather than a pointer, so it finds whichever control m_control holds
// at the time of the call.
StackletMenuPrivate::StackletMenuPrivate(StackletMenu& item)
    : ItemServices(item, [this] { return m_control.get(); }), HostedControl(m_itemView, m_site.sites(), m_site, &item),
      q(item)
{
    // Picture addresses may name Qt's resources, which only Qt reads.
    m_site.sites().setServedReads(readResourceTarget);
}

StackletMenu::StackletMenu(QQuickItem* parent) : QQuickItem(parent), d(std::make_unique<StackletMenuPrivate>(*this))
{
    setFlag(ItemHasContents);
    setAcceptedMouseButtons(Qt::LeftButton | Qt::RightButton | Qt::MiddleButton);
    // Hover borders need the moves made with no button held.
    setAcceptHoverEvents(true);
    setActiveFocusOnTab(true);
    installMenuAccessibility();
    d->m_keyboard.setFocusMoved([this] { announceMenuChanges(*this); });
    d->followQuickPalette();
    connect(this, &QQuickItem::paletteChanged, this, [this] {
        if (d->m_theme.isEmpty())
            d->followQuickPalette();
    });
}

StackletMenu::~StackletMenu()
{
    // Runs before d and the QQuickItem base are destroyed, while both can still be used.
    d->release();
}

void StackletMenuPrivate::followQuickPalette()
{
    setColors(colorsFromPalette(quickPaletteOf(q)), true);
}

Stacklet* StackletMenu::control() const
{
    return d->m_control.get();
}

QImage StackletMenu::surfaceImage() const
{
    if (!d->m_control)
        return {};
    // The copy owns its pixels, so later drawing does not change the caller's image.
    return surfaceView(d->m_control->pixels().menu).copy();
}

void StackletMenu::componentComplete()
{
    QQuickItem::componentComplete();
    // An item given neither a form nor a property shows a new instance.
    if (!d->m_control)
        (void)d->ensureControl();
    showInAccessibilityTree(*this);
}

void StackletMenuPrivate::fitControlToItem()
{
    const QSize size = m_itemView.containerSize();
    Stacklet* control = m_control.get();
    // An empty size such as 0 by 300 is not passed on, and an equal one is skipped, so a size the
    // item took from the control does not resize it again.
    if (control && !size.isEmpty() && QSize(control->clientWidth(), control->clientHeight()) != size)
        sizeControl(size);
}

void StackletMenu::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        d->fitControlToItem();
    // Also needed for a pure move, where the size test above is false.
    d->syncScreenOrigin();
}

void StackletMenu::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange || change == ItemDevicePixelRatioHasChanged) {
        // Taken before matchDeviceScale, so that the signal goes out only when the scale really
        // changed.
        const int before = deviceScale();
        d->matchDeviceScale();
        d->syncScreenOrigin();
        if (deviceScale() != before)
            emit deviceScaleChanged();
    }
}

void StackletMenu::mousePressEvent(QMouseEvent* event)
{
    // Focus is taken first, so a focusInEvent this causes reaches the keyboard handler before the
    // press.
    forceActiveFocus(Qt::MouseFocusReason);
    d->m_keyboard.mousePressed();
    d->deliverButton(HostedControl::Press::Down, *event);
    announceMenuChanges(*this);
}

void StackletMenu::mouseReleaseEvent(QMouseEvent* event)
{
    d->deliverButton(HostedControl::Press::Up, *event);
    announceMenuChanges(*this);
}

void StackletMenu::mouseMoveEvent(QMouseEvent* event)
{
    d->moveMouse(event->position(), event->buttons(), event->modifiers());
}

void StackletMenu::mouseDoubleClickEvent(QMouseEvent* event)
{
    d->doubleClick(*event);
}

void StackletMenu::hoverEnterEvent(QHoverEvent* event)
{
    d->moveMouse(event->position(), Qt::NoButton, event->modifiers());
}

void StackletMenu::hoverMoveEvent(QHoverEvent* event)
{
    d->moveMouse(event->position(), Qt::NoButton, event->modifiers());
}

void StackletMenu::hoverLeaveEvent(QHoverEvent* event)
{
    QQuickItem::hoverLeaveEvent(event);
    d->movePointerAway();
}

void StackletMenu::wheelEvent(QWheelEvent* event)
{
    // A turn that scrolls nothing (no arrow that way) goes on to the items
    // below, a Flickable for instance.
    event->setAccepted(d->wheel(*event));
}

void StackletMenu::keyPressEvent(QKeyEvent* event)
{
    // Qt delivers key events accepted; ignoring one lets an unused key go on to the parent item.
    if (!d->m_keyboard.keyPress(*event))
        event->ignore();
}

void StackletMenu::focusInEvent(QFocusEvent* event)
{
    QQuickItem::focusInEvent(event);
    d->m_keyboard.focusIn(event->reason());
}

void StackletMenu::focusOutEvent(QFocusEvent* event)
{
    QQuickItem::focusOutEvent(event);
    d->m_keyboard.focusOut();
}

} // namespace stacklet
