/*
 * Draws eight grips around a rectangle and turns a drag on one of them into a new rectangle.
 * surround() sets the rectangle, scale and mask; a press then freezes the starting rectangle and
 * pointer position, moves emit resizing, and the release emits resized. Proposals are computed
 * from the frozen start, so calling surround() in the middle of a drag does not add the movement
 * twice.
 */
#include "SelectionHandles.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <array>
#include <cstdint>

namespace stacklet {

namespace {

constexpr std::array<std::array<int, 2>, 8> Grips{{{-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}}};
constexpr int MinimumSide = 16;

} // namespace

// Rounds down first, toward minus infinity for negatives too, then up from half a step: with grid
// 8, 11 gives 8, 12 gives 16, and -3 gives 0 by way of -8. The grid must be positive.
int snapped(int value, int grid)
{
    const int down = value >= 0 ? value / grid * grid : -((-value + grid - 1) / grid * grid);
    return value - down >= grid / 2 + grid % 2 ? down + grid : down;
}

SelectionHandles::SelectionHandles(QWidget* canvas) : QWidget(canvas)
{
    hide();
}

QRect SelectionHandles::shownControl() const
{
    const auto shown = [this](int value) { return int(int64_t(value) * m_scale / 100); };
    return {shown(m_control.x()), shown(m_control.y()), shown(m_control.width()), shown(m_control.height())};
}

void SelectionHandles::surround(const QRect& control, int scale)
{
    m_control = control;
    // proposedFor() divides by the scale, so it must not be 0.
    m_scale = std::max(1, scale);
    if (control.isEmpty()) {
        hide();
        return;
    }
    setGeometry(shownControl().adjusted(-Size, -Size, Size, Size));
    QRegion handles;
    for (const auto& [x, y] : Grips)
        handles += handleRect({x, y});
    setMask(handles);
    show();
    raise();
    update();
}

QRect SelectionHandles::handleRect(Grip grip) const
{
    // In this widget's coordinates: the control starts at (Size, Size).
    const QRect inner(QPoint(Size, Size), shownControl().size());
    const int x = grip.x < 0 ? inner.left() : grip.x > 0 ? inner.right() : inner.center().x();
    const int y = grip.y < 0 ? inner.top() : grip.y > 0 ? inner.bottom() : inner.center().y();
    return QRect(x - Size / 2, y - Size / 2, Size, Size);
}

void SelectionHandles::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    for (const auto& [x, y] : Grips) {
        const QRect handle = handleRect({x, y});
        painter.fillRect(handle, Qt::black);
        painter.fillRect(handle.adjusted(1, 1, -1, -1), Qt::white);
    }
}

void SelectionHandles::mousePressEvent(QMouseEvent* event)
{
    // Where handles overlap on a small control, the first in Grips takes the press.
    for (const auto& [x, y] : Grips) {
        if (handleRect({x, y}).contains(event->position().toPoint())) {
            m_grip = {x, y};
            m_start = m_control;
            // Kept in canvas coordinates, because this widget itself moves when surround() is
            // called during a drag.
            m_pressAt = mapToParent(event->position().toPoint());
            m_dragging = true;
            return;
        }
    }
}

QRect SelectionHandles::proposedFor(QPoint canvasPos) const
{
    QRect rect = m_start;
    // In form pixels: the grid is the form's.
    const QPoint delta = (canvasPos - m_pressAt) * 100 / m_scale;
    // The moved edge lands on the grid, inside the form; the other stays where it was.
    if (m_grip.x < 0)
        rect.setLeft(std::clamp(snapped(m_start.left() + delta.x(), GridStep), 0, rect.right() + 1 - MinimumSide));
    // Measured as left + width because QRect's right() is one less: left 10, width 50 and a drag
    // of 7 give 67, snapped to 64, so the width becomes 54.
    if (m_grip.x > 0)
        rect.setWidth(std::max(snapped(m_start.left() + m_start.width() + delta.x(), GridStep) - rect.left(), MinimumSide));
    if (m_grip.y < 0)
        rect.setTop(std::clamp(snapped(m_start.top() + delta.y(), GridStep), 0, rect.bottom() + 1 - MinimumSide));
    if (m_grip.y > 0)
        rect.setHeight(std::max(snapped(m_start.top() + m_start.height() + delta.y(), GridStep) - rect.top(), MinimumSide));
    return rect;
}

void SelectionHandles::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging)
        emit resizing(proposedFor(mapToParent(event->position().toPoint())));
}

void SelectionHandles::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_dragging)
        return;
    m_dragging = false;
    emit resized(m_start, proposedFor(mapToParent(event->position().toPoint())));
}

} // namespace stacklet
