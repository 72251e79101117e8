#include "FormCanvas.h"

#include "SelectionHandles.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace stacklet {

FormCanvas::FormCanvas(QWidget* parent) : QWidget(parent), m_handles(new SelectionHandles(this))
{
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    setObjectName(QStringLiteral("canvas"));
    connect(m_handles, &SelectionHandles::resizing, this, [this](const QRect& proposed) {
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
}

QSize FormCanvas::sizeHint() const
{
    return {480, 400};
}

void FormCanvas::watchControls()
{
    for (int i = 0; i < m_model->count(); ++i) {
        StackletWidget* control = m_model->widget(m_model->idAt(i));
        control->removeEventFilter(this);
        control->installEventFilter(this);
        control->show();
    }
    m_handles->raise();
}

void FormCanvas::growToControls()
{
    QRect all(0, 0, 1, 1);
    for (int i = 0; i < m_model->count(); ++i)
        all |= m_model->geometry(m_model->idAt(i));
    setMinimumSize(all.right() + 2 * GridStep, all.bottom() + 2 * GridStep);
}

void FormCanvas::select(int id)
{
    if (id == m_selected)
        return;
    m_selected = id;
    updateHandles();
    emit selectionChanged(id);
}

void FormCanvas::updateHandles()
{
    const bool shown = m_designing && m_model && m_model->indexOf(m_selected) >= 0;
    const QRect place = shown ? m_model->geometry(m_selected) : QRect();
    m_handles->surround(place);
}

void FormCanvas::setDesigning(bool designing)
{
    m_designing = designing;
    updateHandles();
    update();
}

QPoint FormCanvas::nextPlace() const
{
    int right = 0;
    for (int i = 0; m_model && i < m_model->count(); ++i)
        right = std::max(right, m_model->geometry(m_model->idAt(i)).right() + 1);
    return {snapped(right + GridStep * 2, GridStep), GridStep * 2};
}

int FormCanvas::controlOf(QObject* object) const
{
    for (int i = 0; m_model && i < m_model->count(); ++i)
        if (m_model->widget(m_model->idAt(i)) == object)
            return m_model->idAt(i);
    return -1;
}

bool FormCanvas::eventFilter(QObject* watched, QEvent* event)
{
    const int id = m_designing ? controlOf(watched) : -1;
    if (id < 0)
        return QWidget::eventFilter(watched, event);
    return controlMouse(id, event) || QWidget::eventFilter(watched, event);
}

bool FormCanvas::controlMouse(int id, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        // Designing: the mouse is the designer's, not the control's.
        auto* mouse = static_cast<QMouseEvent*>(event);
        select(id);
        setFocus();
        m_moving = mouse->button() == Qt::LeftButton;
        m_pressAt = mouse->globalPosition().toPoint();
        m_moveStart = m_model->geometry(id);
        return true;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (m_moving) {
            const QPoint to = m_moveStart.topLeft() + (mouse->globalPosition().toPoint() - m_pressAt);
            m_model->widget(id)->move(std::max(0, snapped(to.x(), GridStep)), std::max(0, snapped(to.y(), GridStep)));
            updateHandles();
        }
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (m_moving) {
            m_moving = false;
            const QRect moved = m_model->geometry(id);
            m_model->applyGeometry(id, m_moveStart);
            m_model->setGeometry(id, moved);
        }
        return true;
    case QEvent::MouseButtonDblClick:
        m_moving = false;
        QTimer::singleShot(0, this, [this, id] { emit propertiesRequested(id); });
        return true;
    default:
        return false;
    }
}

void FormCanvas::mousePressEvent(QMouseEvent*)
{
    setFocus();
    if (m_designing)
        select(-1);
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
    place.moveTo(std::max(0, place.x()), std::max(0, place.y()));
    m_model->setGeometry(m_selected, place, true);
}

void FormCanvas::paintEvent(QPaintEvent*)
{
    if (!m_designing)
        return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Mid));
    for (int y = 0; y < height(); y += GridStep)
        for (int x = 0; x < width(); x += GridStep)
            painter.drawPoint(x, y);
}

} // namespace stacklet
