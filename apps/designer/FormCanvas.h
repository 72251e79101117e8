#pragma once
// The form's surface in design mode: the controls at their places over a
// grid, the selected one framed by resize handles. A press on a control
// selects it and a drag moves it (snapped to the grid); the arrow keys nudge
// it by a pixel (with Shift, by a grid step); a double click asks for its
// property pages. In run mode the controls take the mouse themselves.
//
// Places and sizes are the form's own pixels whatever the zoom. Zoomed in,
// the canvas shows each control's drawing magnified pixel for pixel over the
// live controls (which keep their real size, so the control is never
// resized by a zoom); run mode shows the form at its real size, so that the
// mouse reaches the controls as it will in the application.

#include "DesignModel.h"

#include <QWidget>

class QPainter;

namespace stacklet {

class SelectionHandles;

class FormCanvas final : public QWidget {
    Q_OBJECT

public:
    static constexpr int MinZoom = 100;
    static constexpr int MaxZoom = 400;

    explicit FormCanvas(QWidget* parent = nullptr);
    void setModel(DesignModel* model);

    // The selected control's id, or -1.
    [[nodiscard]] int selected() const { return m_selected; }
    void select(int id);
    void setDesigning(bool designing);
    // Where a new or pasted control goes: right of the rightmost one.
    [[nodiscard]] QPoint nextPlace() const;

    // In percent, clamped to MinZoom..MaxZoom.
    void setZoom(int percent);
    [[nodiscard]] int zoom() const { return m_zoom; }
    // The scale the canvas shows now, in percent: the zoom while designing, else 100.
    [[nodiscard]] int shownScale() const { return m_designing ? m_zoom : 100; }
    // A rectangle of the form in the canvas's pixels, at the shown scale.
    [[nodiscard]] QRect toView(const QRect& form) const;
    [[nodiscard]] QPoint toForm(QPoint view) const;

    // Draws the grid and the controls' drawings at the zoom (the zoomed layer's paint).
    void paintZoomed(QPainter& painter, const QRect& area) const;

    [[nodiscard]] QSize sizeHint() const override;

signals:
    void selectionChanged(int id);
    void propertiesRequested(int id);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void watchControls();
    void updateHandles();
    void growToControls();
    void paintGrid(QPainter& painter, const QRect& area) const;
    // The topmost control under `form` (form pixels), or -1.
    [[nodiscard]] int controlAt(QPoint form) const;

    DesignModel* m_model{nullptr};
    SelectionHandles* m_handles{nullptr};
    QWidget* m_zoomed{nullptr};
    int m_selected{-1};
    bool m_designing{true};
    int m_zoom{100};
    // A drag that moves the selected control: where it was pressed (form pixels) and its place then.
    bool m_moving{false};
    QPoint m_pressAt;
    QRect m_moveStart;
};

} // namespace stacklet
