#pragma once
// The eight resize handles around the selected control. The widget lies over
// the canvas and takes the mouse only on its handles (its mask), so presses
// elsewhere still reach the canvas below. Rectangles it takes and reports are
// in the form's pixels; it is drawn at the canvas's scale.

#include <QWidget>

namespace stacklet {

class SelectionHandles final : public QWidget {
    Q_OBJECT

public:
    // The side of a handle, in pixels; half of it lies outside the control.
    static constexpr int Size = 7;

    explicit SelectionHandles(QWidget* canvas);
    // Shows the handles around `control` (form pixels) drawn at `scale`
    // percent; hides them for an empty one.
    void surround(const QRect& control, int scale = 100);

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
    // The control's rectangle for the pointer at `canvasPos` (the canvas's pixels).
    [[nodiscard]] QRect proposedFor(QPoint canvasPos) const;

    [[nodiscard]] QRect shownControl() const;

    QRect m_control;
    int m_scale{100};
    QRect m_start;
    QPoint m_pressAt;
    Grip m_grip{0, 0};
    bool m_dragging{false};
};

// `value` rounded to the nearest multiple of `grid`.
[[nodiscard]] int snapped(int value, int grid);
inline constexpr int GridStep = 8;

} // namespace stacklet
