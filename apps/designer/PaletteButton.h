#pragma once
// The palette's button for a new control: a click adds one where the next
// control goes (its action), a drag carries one to the canvas, which puts it
// where it is dropped.

#include <QToolButton>

namespace stacklet {

// The drag's data: the class of the control to make.
inline const QString PaletteMime = QStringLiteral("application/x-stacklet-palette");

class PaletteButton final : public QToolButton {
    Q_OBJECT

public:
    explicit PaletteButton(QAction* add, QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QPoint m_pressAt;
    bool m_pressed{false};
};

} // namespace stacklet
