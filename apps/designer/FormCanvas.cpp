/*
 * Lets the user select, move, resize and nudge the controls of a DesignModel on a grid, at a
 * chosen zoom. Mouse positions are turned into form pixels by toForm() before they are used, and
 * form rectangles into view pixels by toView(). A drag moves the widget directly for live feedback
 * and becomes one undoable change at its end. Away from 100 percent, an extra layer covers the
 * live controls and paints magnified images of them. The model's signals bring the selection,
 * minimum size, handles and layer up to date.
 */
#include "FormCanvas.h"

#include "SelectionHandles.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QTimer>

#include <algorithm>

namespace stacklet {

namespace {

// Covers the live controls while zoomed, showing them magnified; the mouse passes through to the canvas.
class ZoomedLayer final : public QWidget {
public:
    explicit ZoomedLayer(FormCanvas* canvas) : QWidget(canvas), m_canvas(canvas)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // paintZoomed() fills the whole area itself, so Qt need not erase the background first.
        setAttribute(Qt::WA_OpaquePaintEvent);
        hide();
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        m_canvas->paintZoomed(painter, event->rect());
    }

private:
    FormCanvas* m_canvas;
};

// The product is taken in 64 bits so that it cannot overflow. The result is cut toward zero: 33 at
// 150 percent gives 49.
int scaled(int value, int percent)
{
    return int(int64_t(value) * percent / 100);
}

} // namespace

FormCanvas::FormCanvas(QWidget* parent)
    : QWidget(parent), m_handles(new SelectionHandles(this)), m_zoomed(new ZoomedLayer(this))
{
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    setObjectName(QStringLiteral("canvas"));
    connect(m_handles, &SelectionHandles::resizing, this, [this](const QRect& proposed) {
        // Moves the widget without a command, since this runs for each step of the drag; the
        // resized signal records the whole.
        if (StackletWidget* control = m_model ? m_model->widget(m_selected) : nullptr) {
            control->setGeometry(proposed);
            updateHandles();
        }
    });
    connect(m_handles, &SelectionHandles::resized, this, [this](const QRect& start, const QRect& proposed) {
        if (!m_model)
            return;
        // Back where it was, then once more as one undoable change.
        m_model->applyGeometry(m_selected, start);
        m_model->setGeometry(m_selected, proposed);
    });
}

void FormCanvas::setModel(DesignModel* model)
{
    m_model = model;
    connect(model, &DesignModel::controlsChanged, this, [this] {
        // Runs first because an added control may be hidden and lies above the layer and handles
        // until they are raised again.
        watchControls();
        if (m_model->indexOf(m_selected) < 0)
            select(-1);
        growToControls();
        updateHandles();
    });
    connect(model, &DesignModel::controlChanged, this, [this] {
        growToControls();
        updateHandles();
    });
    // The layer shows images of the controls, which do not follow a property change until it is
    // repainted.
    connect(model, &DesignModel::controlPropertyChanged, m_zoomed, [this] { m_zoomed->update(); });
}

QSize FormCanvas::sizeHint() const
{
    return {480, 400};
}

QRect FormCanvas::toView(const QRect& form) const
{
    const int scale = shownScale();
    return {scaled(form.x(), scale), scaled(form.y(), scale), scaled(form.width(), scale), scaled(form.height(), scale)};
}

// The reverse of toView(), rounded toward zero: at 200 percent, view x 301 is form x 150.
QPoint FormCanvas::toForm(QPoint view) const
{
    const int scale = shownScale();
    return {view.x() * 100 / scale, view.y() * 100 / scale};
}

void FormCanvas::watchControls()
{
    for (int i = 0; i < m_model->count(); ++i) {
        StackletWidget* control = m_model->widget(m_model->idAt(i));
        // Designing: the mouse is the designer's, not the control's.
        control->setAttribute(Qt::WA_TransparentForMouseEvents, m_designing);
        control->show();
    }
    // The order matters: the layer must cover the controls, and the handles must lie above the
    // layer.
    m_zoomed->raise();
    m_handles->raise();
}

void FormCanvas::growToControls()
{
    // Starts at the origin, so the space left of and above the controls counts, and an empty form
    // still has a size.
    QRect all(0, 0, 1, 1);
    for (int i = 0; m_model && i < m_model->count(); ++i)
        all |= m_model->geometry(m_model->idAt(i));
    const QRect shown = toView(all.adjusted(0, 0, 2 * GridStep, 2 * GridStep));
    setMinimumSize(shown.right(), shown.bottom());
}

void FormCanvas::select(int id)
{
    // Selecting the same control again sends no signal.
    if (id == m_selected)
        return;
    m_selected = id;
    updateHandles();
    emit selectionChanged(id);
}

void FormCanvas::updateHandles()
{
    const bool shown = m_designing && m_model && m_model->indexOf(m_selected) >= 0;
    m_handles->surround(shown ? m_model->geometry(m_selected) : QRect(), shownScale());
    m_zoomed->update();
}

void FormCanvas::setDesigning(bool designing)
{
    m_designing = designing;
    // A drag under way ends here, so a release after the switch records nothing.
    m_moving = false;
    if (m_model)
        watchControls();
    // Sets the same zoom again for its side effects: layer, minimum size and handles are all
    // refreshed.
    setZoom(m_zoom);
}

void FormCanvas::setZoom(int percent)
{
    m_zoom = std::clamp(percent, MinZoom, MaxZoom);
    // At 100 percent the live controls are seen directly and the layer is not needed.
    m_zoomed->setVisible(shownScale() != 100);
    m_zoomed->setGeometry(rect());
    growToControls();
    updateHandles();
    update();
}

QPoint FormCanvas::nextPlace() const
{
    int right = 0;
    // QRect::right() is the last pixel inside, hence the 1: a control at x 10 and 120 wide has
    // right() 129 and ends at 130.
    for (int i = 0; m_model && i < m_model->count(); ++i)
        right = std::max(right, m_model->geometry(m_model->idAt(i)).right() + 1);
    return {snapped(right + GridStep * 2, GridStep), GridStep * 2};
}

int FormCanvas::controlAt(QPoint form) const
{
    // Goes from last to first, so where controls overlap the one later in the model's order is
    // hit.
    for (int i = m_model ? m_model->count() - 1 : -1; i >= 0; --i)
        if (m_model->geometry(m_model->idAt(i)).contains(form))
            return m_model->idAt(i);
    return -1;
}

void FormCanvas::mousePressEvent(QMouseEvent* event)
{
    setFocus();
    if (!m_designing)
        return;
    const QPoint at = toForm(event->position().toPoint());
    const int id = controlAt(at);
    // A press on an empty spot gives -1 and clears the selection.
    select(id);
    m_moving = id >= 0 && event->button() == Qt::LeftButton;
    m_pressAt = at;
    m_moveStart = m_model->geometry(id);
}

void FormCanvas::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_moving || !m_model)
        return;
    // Measured from the start of the drag, not from the last position, so snapping errors do not
    // add up: start 20, pressed at 50, now at 57 gives 27 before snapping.
    const QPoint to = m_moveStart.topLeft() + (toForm(event->position().toPoint()) - m_pressAt);
    m_model->widget(m_selected)->move(std::max(0, snapped(to.x(), GridStep)), std::max(0, snapped(to.y(), GridStep)));
    updateHandles();
}

void FormCanvas::mouseReleaseEvent(QMouseEvent*)
{
    if (!m_moving)
        return;
    m_moving = false;
    const QRect moved = m_model->geometry(m_selected);
    // Put back first, because setGeometry() reads the earlier place from the widget and would
    // otherwise see no change. After a plain click both places are equal and nothing is recorded.
    m_model->applyGeometry(m_selected, m_moveStart);
    m_model->setGeometry(m_selected, moved);
}

void FormCanvas::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The release that follows must not record a move.
    m_moving = false;
    const int id = m_designing ? controlAt(toForm(event->position().toPoint())) : -1;
    if (id >= 0)
        // After the click: the pages run an event loop of their own.
        QTimer::singleShot(0, this, [this, id] { emit propertiesRequested(id); });
}

void FormCanvas::keyPressEvent(QKeyEvent* event)
{
    const int step = event->modifiers() & Qt::ShiftModifier ? GridStep : 1;
    QPoint delta;
    switch (event->key()) {
    case Qt::Key_Left: delta = {-step, 0}; break;
    case Qt::Key_Right: delta = {step, 0}; break;
    case Qt::Key_Up: delta = {0, -step}; break;
    case Qt::Key_Down: delta = {0, step}; break;
    default: QWidget::keyPressEvent(event); return;
    }
    if (!m_designing || !m_model || m_model->indexOf(m_selected) < 0)
        return;
    QRect place = m_model->geometry(m_selected).translated(delta);
    // Kept at 0 or more. At x 0 the left key gives -1, which goes back to 0, and setGeometry()
    // ignores the unchanged place.
    place.moveTo(std::max(0, place.x()), std::max(0, place.y()));
    // Passed as a nudge, so a run of key presses becomes one undo step.
    m_model->setGeometry(m_selected, place, true);
}

void FormCanvas::paintGrid(QPainter& painter, const QRect& area) const
{
    painter.setPen(palette().color(QPalette::Mid));
    const int scale = shownScale();
    // Rounded down to the grid row at or just before the area, so a small repaint does not walk
    // the whole grid.
    const int first = area.top() * 100 / scale / GridStep;
    for (int row = first; scaled(row * GridStep, scale) <= area.bottom(); ++row)
        for (int column = area.left() * 100 / scale / GridStep; scaled(column * GridStep, scale) <= area.right(); ++column)
            painter.drawPoint(scaled(column * GridStep, scale), scaled(row * GridStep, scale));
}

void FormCanvas::paintEvent(QPaintEvent* event)
{
    if (!m_designing)
        return;
    QPainter painter(this);
    paintGrid(painter, event->rect());
}

void FormCanvas::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // No layout manages the layer, so its size has to follow the canvas by hand.
    m_zoomed->setGeometry(rect());
}

void FormCanvas::paintZoomed(QPainter& painter, const QRect& area) const
{
    painter.fillRect(area, palette().window());
    paintGrid(painter, area);
    // Drawn in model order, so a later control covers an earlier one, in agreement with
    // controlAt().
    for (int i = 0; m_model && i < m_model->count(); ++i) {
        const StackletWidget* control = m_model->widget(m_model->idAt(i));
        const QImage drawing = control->surfaceImage();
        const QRect place = toView(control->geometry());
        if (drawing.isNull())
            painter.fillRect(place, palette().window());
        else
            // All the surface's device pixels into the zoomed place, never
            // smoothed: at device scale N and N × 100 % one to one.
            painter.drawImage(place, drawing);
    }
}

} // namespace stacklet
