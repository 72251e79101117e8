#include "stacklet/qt/StackletWidget.h"

#include "host/qt/StackletWidget_p.h"

#include "host/common/ControlCreation.h"
#include "host/common/ControlView.h"

#include "host/qt/DeviceScale.h"
#include "host/qt/MouseValues.h"
#include "host/qt/PaletteColors.h"
#include "host/qt/QtConversions.h"
#include "host/qt/QtResources.h"
#include "host/qt/StackletAccessible.h"
#include "host/qt/TextSmoothing.h"

#include "stacklet/platform/PictureBox.h"
#include "stacklet/platform/ScaledDraw.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QWheelEvent>

#include <algorithm>

namespace stacklet {

StackletWidgetPrivate::StackletWidgetPrivate(StackletWidget& widget)
    : q(widget), m_colors(colorsFromPalette(widget.palette()))
{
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
    d->m_keyboard.setFocusMoved([this] { announceAccessibleChanges(*this); });
    watchDeviceScale(*this, [this] { d->matchDeviceScale(); });
}

StackletWidget::~StackletWidget()
{
    releaseControl();
}

void StackletWidgetPrivate::adopt(std::shared_ptr<Stacklet> control)
{
    PictureBox& surface = control->picMenu();
    surface.hWnd()->setScreen(&m_site);
    m_pacer.watch(surface.surface());
    control->setColors(&m_colors);
    control->setTextRendering(textRendering());
    control->setDeviceScale(deviceScale());
    // As Qt draws an icon larger than its pixmap: smoothed.
    control->setDeviceEnlargement(Enlargement::Smooth);
    m_site.sites().current()->bind(control);
    m_control = std::move(control);
    q.setToolTip(toQString(m_control->ToolTipText()));
    syncScreenOrigin();
}

void StackletWidget::releaseControl()
{
    d->release();
}

void StackletWidgetPrivate::release()
{
    m_site.sites().cancelCurrent();
    if (!m_control)
        return;
    // A caller further up may still hold the control for the end of its
    // call: from now on what it draws no longer reaches this widget.
    PictureBox& surface = m_control->picMenu();
    AnimationPacer::unwatch(surface.surface());
    surface.hWnd()->setScreen(nullptr);
    m_control->setColors(nullptr);
    m_control.reset();
    m_pacer.reset();
    q.setToolTip({});
    q.update();
}

Status StackletWidget::newControl(QSize size)
{
    return d->host(ControlClassName, "Stacklet1", size, [](Stacklet& control) { control.UserControl_InitProperties(); });
}

Status StackletWidget::loadControl(const FormControlRecord& record)
{
    return d->host(record.className, record.name, QSize(record.width, record.height),
                   [&record](Stacklet& control) { control.UserControl_ReadProperties(record.properties); });
}

Status StackletWidgetPrivate::host(std::string_view className, std::string name, QSize size,
                            const std::function<void(Stacklet&)>& initialise)
{
    release();
    Result<std::shared_ptr<Stacklet>> created = createControl(m_site.sites().fresh(), className);
    if (!created)
        return Error{created.error()};
    m_controlName = std::move(name);
    adopt(std::move(created).value());
    const auto control = m_control;
    ++m_groupReportsHeld;
    initialise(*control);
    --m_groupReportsHeld;
    if (m_control == control)
        sizeWidgetAndControl(size);
    m_pacer.reset();
    reportCurrentGroup();
    return {};
}

void StackletWidgetPrivate::sizeWidgetAndControl(QSize size)
{
    // A visible widget sizes its control from the resize event; a hidden one
    // gets that event only when shown, and its control needs the size now.
    q.resize(size);
    q.updateGeometry();
    Stacklet* control = m_control.get();
    if (control && QSize(control->clientWidth(), control->clientHeight()) != size)
        sizeControl(size);
}

void StackletWidgetPrivate::sizeControl(QSize size)
{
    const auto control = m_control;
    if (!control)
        return;
    control->setClientSize(size.width(), size.height());
    control->UserControl_Resize();
    if (m_control != control)
        return;
    exposeSurface(*control);
}

void StackletWidgetPrivate::exposeSurface(Stacklet& control)
{
    // A window system expose: the surface erased to its back colour (a fill,
    // not Cls, so the pen stays where it was), then the surface's Paint.
    PictureBox& box = control.picMenu();
    box.surface().fill(box.surface().bounds(), box.resolve(box.BackColor()));
    box.firePaint();
    // What the pacer saw of it is one frame: the whole surface, now.
    m_pacer.reset();
    q.update();
}

QImage StackletWidget::surfaceImage() const
{
    if (!d->m_control)
        return {};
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
    if (d->m_control && d->m_pacer.holdsPicture()) {
        // Until a playback ends the window keeps what it shows, but for the
        // frame it puts on the screen: the widget paints opaquely, so what
        // it leaves unpainted Qt leaves as it was.
        if (const PacedFrame* frame = d->m_pacer.shownFrame())
            for (const QRect& rect : event->region() & frame->area)
                drawSurface(painter, frame->rows, rect.translated(0, -frame->area.top()), rect);
        return;
    }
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
    if (d->m_control)
        d->m_keyboard.paintIndicator(painter);
}

bool StackletWidget::setColorTheme(std::string_view name)
{
    const SystemColors* table = SystemColors::named(name);
    if (table)
        setColors(*table);
    return table != nullptr;
}

void StackletWidget::setColors(const SystemColors& colors)
{
    d->m_followsPalette = false;
    d->m_colors = colors;
    d->restyle();
}

void StackletWidget::followPalette()
{
    d->m_followsPalette = true;
    d->m_colors = colorsFromPalette(palette());
    d->restyle();
}

int StackletWidget::deviceScaleOverride() const
{
    return d->m_deviceScaleOverride;
}

void StackletWidget::setDeviceScaleOverride(int scale)
{
    d->m_deviceScaleOverride = std::clamp(scale, 0, int(Surface::MaxScale));
    d->matchDeviceScale();
}

int StackletWidget::deviceScale() const
{
    return d->deviceScale();
}

int32_t StackletWidgetPrivate::deviceScale() const
{
    return m_deviceScaleOverride > 0 ? m_deviceScaleOverride : deviceScaleOf(q);
}

void StackletWidgetPrivate::matchDeviceScale()
{
    const auto control = m_control;
    if (!control || control->picMenu().surface().scale() == deviceScale())
        return;
    control->setDeviceScale(deviceScale());
    restyle();
}

TextRendering StackletWidget::textRendering() const
{
    return d->textRendering();
}

TextRendering StackletWidgetPrivate::textRendering() const
{
    if (m_textRendering)
        return *m_textRendering;
    // As Qt draws the widget's font: smooth unless the desktop's font
    // settings or the font itself turn anti-aliasing off.
    return qtSmoothsText(q.font()) ? TextRendering::Smooth : TextRendering::Monochrome;
}

void StackletWidget::setTextRendering(TextRendering rendering)
{
    d->m_textRendering = rendering;
    d->restyle();
}

void StackletWidget::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && d->m_followsPalette) {
        d->m_colors = colorsFromPalette(palette());
        d->restyle();
    } else if (event->type() == QEvent::FontChange && !d->m_textRendering) {
        d->restyle();
    }
}

void StackletWidgetPrivate::restyle()
{
    const auto control = m_control;
    if (!control)
        return;
    control->setTextRendering(textRendering());
    control->SetupCache();
    if (m_control == control)
        exposeSurface(*control);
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
    d->syncScreenOrigin();
}

void StackletWidgetPrivate::syncScreenOrigin()
{
    if (!m_control)
        return;
    PictureBox& box = m_control->picMenu();
    box.hWnd()->setScreenOrigin(devicePoint(box, q.mapToGlobal(QPoint(0, 0))));
}

void StackletWidgetPrivate::deliverButton(Press press, QMouseEvent& event)
{
    const int16_t button = runtimeButton(event.button());
    const auto control = m_control;
    if (button == 0 || !control)
        return;
    // A press needs its picture at once; a release is drawn after what the press began.
    if (press == Press::Down)
        m_pacer.gestureStarted();
    // An ancestor may have moved since the last event; a double click reads it.
    syncScreenOrigin();
    const int16_t shift = runtimeShift(event.modifiers());
    PictureBox& surface = control->picMenu();
    const QPointF at = devicePosition(surface, event.position());
    if (press == Press::Down)
        surface.fireMouseDown(button, shift, float(at.x()), float(at.y()));
    else
        surface.fireMouseUp(button, shift, float(at.x()), float(at.y()));
    announceAccessibleChanges(q);
}

void StackletWidgetPrivate::sendClick(Point at)
{
    const auto control = m_control;
    if (!control)
        return;
    m_pacer.gestureStarted();
    syncScreenOrigin();
    // `at` is a logical point of the control's model.
    const Point device = devicePoint(control->picMenu(), QPoint(at.x, at.y));
    control->picMenu().fireMouseDown(MouseButtons::LeftButton, 0, float(device.x), float(device.y));
    if (m_control == control)
        control->picMenu().fireMouseUp(MouseButtons::LeftButton, 0, float(device.x), float(device.y));
}

void StackletWidget::mousePressEvent(QMouseEvent* event)
{
    d->m_keyboard.mousePressed();
    d->deliverButton(StackletWidgetPrivate::Press::Down, *event);
}

void StackletWidget::keyPressEvent(QKeyEvent* event)
{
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
    d->deliverButton(StackletWidgetPrivate::Press::Up, *event);
}

void StackletWidget::mouseMoveEvent(QMouseEvent* event)
{
    const auto control = d->m_control;
    if (!control)
        return;
    d->syncScreenOrigin();
    const QPointF at = devicePosition(control->picMenu(), event->position());
    control->picMenu().fireMouseMove(runtimeButtons(event->buttons()), runtimeShift(event->modifiers()),
                                     float(at.x()), float(at.y()));
}

void StackletWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt reports a double click as press, release, double click, release;
    // the surface reports the second press of a left double click only as
    // its DblClick notification. Other buttons have none: a press it is.
    if (event->button() != Qt::LeftButton) {
        d->deliverButton(StackletWidgetPrivate::Press::Down, *event);
        return;
    }
    const auto control = d->m_control;
    if (!control)
        return;
    d->m_pacer.gestureStarted();
    d->syncScreenOrigin();
    control->picMenu().fireDblClick();
}

void StackletWidget::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    d->movePointerAway();
}

void StackletWidgetPrivate::movePointerAway()
{
    // A container tells its control the pointer went as a move to a point
    // outside it: the hover border is drawn away, a pressed arrow pops up.
    const auto control = m_control;
    if (!control)
        return;
    control->picMenu().fireMouseMove(0, 0, -1.0f, -1.0f);
}

void StackletWidget::wheelEvent(QWheelEvent* event)
{
    // A turn that scrolls nothing (no arrow that way) goes on to the parent,
    // a scroll area for instance.
    const int notches = d->m_wheel.take(*event);
    event->setAccepted(notches == 0 || d->scrollByNotches(notches));
}

bool StackletWidgetPrivate::scrollByNotches(int notches)
{
    // Each notch is a click on the arrow of its direction, while it is shown:
    // the same scroll, animation and pixels, and no event. Where no arrow is
    // shown the turn does nothing.
    const view::ArrowKind kind = notches > 0 ? view::ArrowKind::Up : view::ArrowKind::Down;
    bool scrolled = false;
    for (int left = std::abs(notches); left > 0; --left) {
        const auto control = m_control;
        const view::ArrowView arrow = control ? view::arrow(*control, kind) : view::ArrowView{};
        if (!arrow.displayed)
            break;
        sendClick(Point{(arrow.rect.left + arrow.rect.right) / 2, (arrow.rect.top + arrow.rect.bottom) / 2});
        scrolled = true;
    }
    return scrolled;
}

} // namespace stacklet
