/*
 * Tells a click from a drag by how far the mouse moves with the left button down. Short moves and
 * presses go on to QToolButton, so a click still triggers the action, while a longer move starts a
 * drag.
 */
#include "PaletteButton.h"

#include "host/common/ControlForms.h"

#include <QAction>
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>

namespace stacklet {

PaletteButton::PaletteButton(QAction* add, QWidget* parent) : QToolButton(parent)
{
    // Comes before setToolTip(), since it takes over the action's own tool tip.
    setDefaultAction(add);
    setObjectName(QStringLiteral("paletteStacklet"));
    setToolTip(tr("Click to add a Stacklet, or drag it onto the form"));
}

void PaletteButton::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
    m_pressAt = event->position().toPoint();
    QToolButton::mousePressEvent(event);
}

void PaletteButton::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressed || (event->position().toPoint() - m_pressAt).manhattanLength() < QApplication::startDragDistance()) {
        QToolButton::mouseMoveEvent(event);
        return;
    }
    // Cleared before exec(), which runs until the drop, so later moves start no second drag.
    m_pressed = false;
    // Up again without a click: the drop adds the control, not the button.
    setDown(false);
    auto* data = new QMimeData;
    data->setData(PaletteMime, QByteArray(ControlClassName.data(), qsizetype(ControlClassName.size())));
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    drag->setPixmap(icon().isNull() ? grab() : icon().pixmap(32, 32));
    drag->exec(Qt::CopyAction);
}

} // namespace stacklet
