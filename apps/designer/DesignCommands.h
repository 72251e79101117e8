#pragma once
// The undoable changes of a designed form, each as the states before and
// after, applied through the model's unrecorded setters.

#include "persist/FormFile.h"

#include <QRect>
#include <QUndoCommand>

#include <string>

namespace stacklet {

class DesignModel;

// Adds a control (redo) and removes it (undo); a delete is its reverse.
class AddControlCommand final : public QUndoCommand {
public:
    AddControlCommand(DesignModel& model, FormControlRecord record, int index, int id, bool removes);
    void redo() override;
    void undo() override;

private:
    void add();
    void remove();

    DesignModel& m_model;
    FormControlRecord m_record;
    int m_index;
    int m_id;
    bool m_removes;
};

class GeometryCommand final : public QUndoCommand {
public:
    // `nudge`: a step of the arrow keys, merged with the steps just before it.
    GeometryCommand(DesignModel& model, int id, QRect before, QRect after, bool nudge);
    void redo() override;
    void undo() override;
    [[nodiscard]] int id() const override { return MergeId; }
    bool mergeWith(const QUndoCommand* other) override;

    static constexpr int MergeId = 1;

private:
    DesignModel& m_model;
    int m_control;
    QRect m_before;
    QRect m_after;
    bool m_nudge;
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

// A change of the control's properties, as its whole record before and after.
class RecordCommand final : public QUndoCommand {
public:
    RecordCommand(DesignModel& model, int id, FormControlRecord before, FormControlRecord after, const QString& text);
    void redo() override;
    void undo() override;

private:
    DesignModel& m_model;
    int m_control;
    FormControlRecord m_before;
    FormControlRecord m_after;
    // The change is already in the control when the command is pushed.
    bool m_applied{true};
};

} // namespace stacklet
