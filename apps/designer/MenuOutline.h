#pragma once
// The outline of the selected control: its groups and their items as a
// tree, in step with the canvas (choosing a row selects that group or item
// there, and the other way round) and with the model (read again after every
// change). Its buttons add a group or an item after the current one, delete
// the chosen row and move it up or down within the control's limits; a row
// is dragged to another place, and renamed in place. Every change is one
// undoable change of the model.

#include "DesignModel.h"
#include "SoonCall.h"
#include "OutlineDrop.h"

#include <QWidget>

class QAction;
class QTreeWidget;
class QTreeWidgetItem;

namespace stacklet {

class FormCanvas;

class MenuOutline final : public QWidget {
    Q_OBJECT

public:
    MenuOutline(DesignModel& model, FormCanvas& canvas, QWidget* parent = nullptr);

    [[nodiscard]] QTreeWidget* tree() const { return m_tree; }
    [[nodiscard]] QAction* addGroupAction() const { return m_addGroup; }
    [[nodiscard]] QAction* addItemAction() const { return m_addItem; }
    [[nodiscard]] QAction* deleteAction() const { return m_delete; }
    [[nodiscard]] QAction* moveUpAction() const { return m_moveUp; }
    [[nodiscard]] QAction* moveDownAction() const { return m_moveDown; }
    // Carries out a drop of `dragged` at `target` (the tree's drops come here).
    bool drop(OutlineRow dragged, OutlineRow target, DropSpot spot);
    // Reads the selected control again (soon: several changes in a row read once).
    void refreshSoon();

private:
    void refresh();
    void showCurrent();
    void updateActions();
    void chosen(QTreeWidgetItem* row);
    void renamed(QTreeWidgetItem* row);
    [[nodiscard]] OutlineRow currentRow() const;
    void deleteCurrent();
    void moveCurrent(int step);
    // Selects on the canvas what the model made current after an edit.
    void selectCursor(bool item);

    DesignModel& m_model;
    FormCanvas& m_canvas;
    QTreeWidget* m_tree{nullptr};
    QAction* m_addGroup{nullptr};
    QAction* m_addItem{nullptr};
    QAction* m_delete{nullptr};
    QAction* m_moveUp{nullptr};
    QAction* m_moveDown{nullptr};
    SoonCall m_refresh{this, [this] { refresh(); }};
    bool m_filling{false};
};

} // namespace stacklet
