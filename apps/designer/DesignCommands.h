#pragma once
// The undoable changes of a designed form, each as the states before and
// after, applied through the model's unrecorded setters.

#include "DesignModel.h"

#include <QRect>
#include <QUndoCommand>

#include <string>
#include <vector>

namespace stacklet {

class DesignModel;

// Adds a control (redo) and removes it (undo); a delete is its reverse.
class AddControlCommand final : public QUndoCommand {
public:
    // A new control's state has no cursor of its own (group 0): it is read as a form is opened.
    AddControlCommand(DesignModel& model, ControlState state, int index, int id, bool removes);
    void redo() override;
    void undo() override;

private:
    void add();
    void remove();

    DesignModel& m_model;
    ControlState m_state;
    bool m_taken{false};
    int m_index;
    int m_id;
    bool m_removes;
};

// One control's place before and after a move or a resize.
struct GeometryChange {
    int control;
    QRect before;
    QRect after;
};

// Moves or sizes one control or several together.
class GeometryCommand final : public QUndoCommand {
public:
    // `nudge`: a step of the arrow keys, merged with the steps of the same
    // controls just before it.
    GeometryCommand(DesignModel& model, std::vector<GeometryChange> changes, bool nudge);
    void redo() override;
    void undo() override;
    [[nodiscard]] int id() const override { return MergeId; }
    bool mergeWith(const QUndoCommand* other) override;

    static constexpr int MergeId = 1;

private:
    DesignModel& m_model;
    std::vector<GeometryChange> m_changes;
    bool m_nudge;
};

// Moves a control to another place in the form's order (its stacking).
class OrderCommand final : public QUndoCommand {
public:
    OrderCommand(DesignModel& model, int id, int before, int after, const QString& text);
    void redo() override;
    void undo() override;

private:
    DesignModel& m_model;
    int m_control;
    int m_before;
    int m_after;
};

class RenameCommand final : public QUndoCommand {
public:
    RenameCommand(DesignModel& model, int id, std::string before, std::string after);
    void redo() override;
    void undo() override;

private:
    DesignModel& m_model;
    int m_control;
    std::string m_before;
    std::string m_after;
};

// A change of the control's properties, as its whole record and cursors before and after.
class RecordCommand final : public QUndoCommand {
public:
    using Kind = RecordChange;

    RecordCommand(DesignModel& model, int id, ControlState before, ControlState after, const QString& text,
                  Kind kind = Kind::Applied);
    void redo() override;
    void undo() override;
    [[nodiscard]] int id() const override { return m_kind == Kind::Selection ? MergeId : -1; }
    bool mergeWith(const QUndoCommand* other) override;

    static constexpr int MergeId = 2;

private:
    DesignModel& m_model;
    int m_control;
    ControlState m_before;
    ControlState m_after;
    Kind m_kind;
    bool m_applied;
};

} // namespace stacklet
