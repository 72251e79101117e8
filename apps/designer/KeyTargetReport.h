#pragma once
// For a script typing into the designer through a real X server: a line on
// standard output each time the keys start going somewhere new, so that the
// script types only once they land there, and when a drag reaches the canvas.
//
//   editing PROPERTY   a value cell's editor of the property grid has the keyboard
//   editing caption    the canvas's editor of a header's or an item's caption has it
//   dialog TITLE       a modal dialog (a file dialog, a message box) is the active window
//   menu TITLE         a menu has opened (its title without the & of its shortcut)
//   drag canvas        a drag has come over the canvas (a release there drops)

#include <QObject>

class QTableWidget;

namespace stacklet {

class KeyTargetReport final : public QObject {
    Q_OBJECT

public:
    // Watches the whole application; `grid` is the property grid's table.
    KeyTargetReport(const QTableWidget& grid, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const QTableWidget& m_grid;
};

} // namespace stacklet
