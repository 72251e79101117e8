/*
 * Hosts one control in a QWidget: paints the control's drawing surface and turns Qt's resize,
 * palette, focus, key and mouse events into calls on the private object d, which does the hosting.
 * newControl and loadControl both end in d's hosting steps and differ in how the control gets its
 * first properties. Painting takes its pixels from the surface, or from the pacer's current frame
 * while an animation is played back. Handlers that may run application slots reach the control
 * through d afresh afterwards, since a slot may have replaced it.
 */
#include "stacklet/qt/StackletWidget.h"

#include "host/qt/StackletWidget_p.h"

#include "host/common/ControlCreation.h"
#include "host/common/qt/PaletteColors.h"
#include "host/common/qt/QtResources.h"
#include "host/qt/DeviceScale.h"
#include "host/qt/StackletAccessible.h"

#include "stacklet/platform/PictureBox.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QWheelEvent>

namespace stacklet {

StackletWidgetPrivate::StackletWidgetPrivate(StackletWidget& widget)
    : WidgetServices(widget, [this] { return m_control.get(); }),
      HostedControl(m_widgetView, m_site.sites(), m_site, &widget), q(widget)
{
    // True marks the colours as the palette's, so later palette changes are followed; colours set
    // by the application come with false.
    setColors(colorsFromPalette(widget.palette()), true);
    // Picture addresses may name Qt's resources, which only Qt reads.
    m_site.sites().setServedReads(readResourceTarget);
}

StackletWidget::StackletWidget(QWidget* parent) : QWidget(parent), d(std::make_unique<StackletWidgetPrivate>(*this))
{
    // Hover borders need the moves made with no button held.
    setMouseTracking(true);
    // paintEvent covers every pixel from the surface.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    installStackletAccessibility();
    // Focus moves made by the keyboard are announced through this callback, which is why
    // keyPressEvent announces nothing itself.
    d->m_keyboard.setFocusMoved([this] { announceAccessibleChanges(*this); });
    watchDeviceScale(*this, [this] { d->matchDeviceScale(); });
}

StackletWidget::~StackletWidget()
{
    // Done while d and the widget are still whole, because the control's end may still call its
    // site.
    releaseControl();
}

void StackletWidget::releaseControl()
{
    d->release();
}

Status StackletWidget::newControl(QSize size)
{
    return d->hostNew(size);
}

Status StackletWidget::loadControl(const FormControlRecord& record)
{
    // The lambda holds the record by reference, so it must run before host returns.
    return d->host(record.className, record.name, QSize(record.width, record.height),
                   [&record](Stacklet& control) { control.UserControl_ReadProperties(record.properties); });
}

QImage StackletWidget::surfaceImage() const
{
    if (!d->m_control)
        return {};
    // The deep copy keeps the image independent of the surface, which the control goes on drawing
    // to.
    return surfaceView(d->m_control->pixels().menu).copy();
}

QSize StackletWidget::sizeHint() const
{
    if (!d->m_control)
        return QWidget::sizeHint();
    return QSize(d->m_control->clientWidth(), d->m_control->clientHeight());
}

void StackletWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // A frame's rows start at the top of its area, so the source rectangle is moved up by that
    // much: with an area starting at y 40, widget row 50 is read from row 10 of the frame. x is
    // not moved.
    if (d->m_control && d->m_pacer.holdsPicture()) {
        // Until a playback ends the window keeps what it shows, but for the
        // frame it puts on the screen: the widget paints opaquely, so what
        // it leaves unpainted Qt leaves as it was.
        if (const PacedFrame* frame = d->m_pacer.shownFrame())
            for (const QRect& rect : event->region() & frame->area)
                drawSurface(painter, frame->rows, rect.translated(0, -frame->area.top()), rect);
        return;
    }
    // What is still to be painted. Qt erases nothing beforehand, so whatever the surface does not
    // cover must be filled below: a widget 200 wide over a surface 150 wide leaves columns 150 to
    // 199 for the palette's window colour.
    QRegion rest = event->region();
    if (d->m_control) {
        const Surface& shown = d->m_control->pixels().menu;
        const QImage view = surfaceView(shown);
        if (!view.isNull()) {
            for (const QRect& rect : rest)
                drawSurface(painter, view, rect, rect);
            rest -= QRegion(logicalRect(shown));
        }
    }
    // Beyond the surface (no control, or a surface not yet sized to the widget).
    for (const QRect& rect : rest)
        painter.fillRect(rect, palette().window());
    // Painted last so that it lies over the surface.
    if (d->m_control)
        d->m_keyboard.paintIndicator(painter, palette().color(QPalette::WindowText));
}

bool StackletWidget::setColorTheme(std::string_view name)
{
    const SystemColors* table = SystemColors::named(name);
    // An unknown name changes nothing, neither the colours nor whether the palette is followed.
    if (table)
        setColors(*table);
    return table != nullptr;
}

void StackletWidget::setColors(const SystemColors& colors)
{
    d->setColors(colors, false);
}

void StackletWidget::followPalette()
{
    d->setColors(colorsFromPalette(palette()), true);
}

int StackletWidget::deviceScaleOverride() const
{
    return d->deviceScaleOverride();
}

void StackletWidget::setDeviceScaleOverride(int scale)
{
    d->setDeviceScaleOverride(scale);
}

int StackletWidget::deviceScale() const
{
    return d->deviceScale();
}

TextRendering StackletWidget::textRendering() const
{
    return d->textRendering();
}

void StackletWidget::setTextRendering(TextRendering rendering)
{
    d->setTextRendering(rendering);
}

void StackletWidget::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Colours or text rendering chosen by the application stay as they are; only the defaults
    // taken from palette and font are worked out again.
    if (event->type() == QEvent::PaletteChange && d->followsPalette()) {
        d->setColors(colorsFromPalette(palette()), true);
    } else if (event->type() == QEvent::FontChange && !d->decidesTextRendering()) {
        d->restyle();
    }
}

void StackletWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    d->sizeControl(size());
}

void StackletWidget::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    d->syncScreenOrigin();
}

void StackletWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The window may have moved while this widget was hidden, so the origin is taken again.
    d->syncScreenOrigin();
}

void StackletWidget::mousePressEvent(QMouseEvent* event)
{
    // The keyboard state hears of the press before the control does, because delivering it may run
    // slots that change or replace the control. The announcement comes last so that it describes
    // the outcome.
    d->m_keyboard.mousePressed();
    d->deliverButton(HostedControl::Press::Down, *event);
    announceAccessibleChanges(*this);
}

void StackletWidget::keyPressEvent(QKeyEvent* event)
{
    // A key not used here goes to QWidget, which ignores it so that the parent gets it.
    if (!d->m_keyboard.keyPress(*event))
        QWidget::keyPressEvent(event);
}

void StackletWidget::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    d->m_keyboard.focusIn(event->reason());
}

void StackletWidget::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    d->m_keyboard.focusOut();
}

void StackletWidget::mouseReleaseEvent(QMouseEvent* event)
{
    d->deliverButton(HostedControl::Press::Up, *event);
    announceAccessibleChanges(*this);
}

void StackletWidget::mouseMoveEvent(QMouseEvent* event)
{
    d->moveMouse(event->position(), event->buttons(), event->modifiers());
}

void StackletWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    d->doubleClick(*event);
    if (event->button() != Qt::LeftButton)
        announceAccessibleChanges(*this);
}

void StackletWidget::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    // No move event comes once the pointer is outside, so a hover border would otherwise stay.
    d->movePointerAway();
}

void StackletWidget::wheelEvent(QWheelEvent* event)
{
    // A turn that scrolls nothing (no arrow that way) goes on to the parent,
    // a scroll area for instance.
    event->setAccepted(d->wheel(*event));
}

} // namespace stacklet
