#pragma once
// The form's surface in design mode: the controls at their places over a
// grid, the selected one framed by resize handles. A press on a control
// selects it and a drag moves it (snapped to the grid); the arrow keys nudge
// it by a pixel (with Shift, by a grid step); a double click asks for its
// property pages. In run mode the controls take the mouse themselves.

#include "DesignModel.h"

#include <QWidget>

namespace stacklet {

class SelectionHandles;

class FormCanvas final : public QWidget {
    Q_OBJECT

public:
    explicit FormCanvas(QWidget* parent = nullptr);
    void setModel(DesignModel* model);

    // The selected control's id, or -1.
    [[nodiscard]] int selected() const { return m_selected; }
    void select(int id);
    void setDesigning(bool designing);
    // Where a new or pasted control goes: below and right of the last one.
    [[nodiscard]] QPoint nextPlace() const;

    [[nodiscard]] QSize sizeHint() const override;

signals:
    void selectionChanged(int id);
    void propertiesRequested(int id);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void watchControls();
    void updateHandles();
    void growToControls();
    // The id of the control hosted by `object`, or -1.
    [[nodiscard]] int controlOf(QObject* object) const;
    bool controlMouse(int id, QEvent* event);

    DesignModel* m_model{nullptr};
    SelectionHandles* m_handles{nullptr};
    int m_selected{-1};
    bool m_designing{true};
    // A drag that moves the selected control.
    bool m_moving{false};
    QPoint m_pressAt;
    QRect m_moveStart;
};

} // namespace stacklet
