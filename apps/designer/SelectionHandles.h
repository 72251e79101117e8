#pragma once
// The eight resize handles around the selected control. The widget lies over
// the canvas and takes the mouse only on its handles (its mask), so presses
// elsewhere still reach the controls below.

#include <QWidget>

namespace stacklet {

class SelectionHandles final : public QWidget {
    Q_OBJECT

public:
    // The side of a handle, in pixels; half of it lies outside the control.
    static constexpr int Size = 7;

    explicit SelectionHandles(QWidget* canvas);
    // Shows the handles around `control` (canvas coordinates); hides them for an empty one.
    void surround(const QRect& control);

signals:
    // A handle was dragged: the control's rectangle as the user makes it.
    void resizing(const QRect& proposed);
    // The handle was let go: the rectangle before the drag and after it.
    void resized(const QRect& start, const QRect& proposed);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Which edges a handle moves: -1 the left/top one, 1 the right/bottom one, 0 neither.
    struct Grip {
        int x;
        int y;
    };

    [[nodiscard]] QRect handleRect(Grip grip) const;
    [[nodiscard]] QRect proposedFor(QPoint canvasPos) const;

    QRect m_control;
    QRect m_start;
    QPoint m_pressAt;
    Grip m_grip{0, 0};
    bool m_dragging{false};
};

// `value` rounded to the nearest multiple of `grid`.
[[nodiscard]] int snapped(int value, int grid);
inline constexpr int GridStep = 8;

} // namespace stacklet
