/*
 * Carries out and reverses the changes that a DesignModel puts on its undo stack. Pushing a
 * command makes the stack call redo() at once; for all but the record command, that call is what
 * makes the change. Commands find their control by id and hold no widget pointer, because a
 * control that is deleted and brought back gets a new widget under its old id.
 */
#include "DesignCommands.h"

#include "DesignModel.h"

namespace stacklet {

AddControlCommand::AddControlCommand(DesignModel& model, FormControlRecord record, int index, int id, bool removes)
    : m_model(model), m_record(std::move(record)), m_index(index), m_id(id), m_removes(removes)
{
    const QString name = QString::fromStdString(m_record.name);
    setText(removes ? QObject::tr("Delete %1").arg(name) : QObject::tr("Add %1").arg(name));
}

void AddControlCommand::redo()
{
    m_removes ? remove() : add();
}

void AddControlCommand::undo()
{
    m_removes ? add() : remove();
}

void AddControlCommand::add()
{
    m_model.insertControl(m_record, m_index, m_id);
}

// Stores the index as well, so that add() puts the control back at the same place in the order.
void AddControlCommand::remove()
{
    // Taken again: the control may have changed since it was added.
    m_record = m_model.takeControl(m_id, &m_index);
}

GeometryCommand::GeometryCommand(DesignModel& model, int id, QRect before, QRect after, bool nudge)
    : m_model(model), m_control(id), m_before(before), m_after(after), m_nudge(nudge)
{
    setText(before.size() == after.size() ? QObject::tr("Move %1").arg(QString::fromStdString(model.name(id)))
                                          : QObject::tr("Resize %1").arg(QString::fromStdString(model.name(id))));
}

void GeometryCommand::redo()
{
    m_model.applyGeometry(m_control, m_after);
}

void GeometryCommand::undo()
{
    m_model.applyGeometry(m_control, m_before);
}

// The stack offers only commands with the same id(), which makes the cast valid. m_before stays
// untouched: nudges from x 10 to 11, 12 and 13 become one command that undoes to 10.
bool GeometryCommand::mergeWith(const QUndoCommand* other)
{
    const auto* next = static_cast<const GeometryCommand*>(other);
    if (!m_nudge || !next->m_nudge || next->m_control != m_control)
        return false;
    m_after = next->m_after;
    return true;
}

RenameCommand::RenameCommand(DesignModel& model, int id, std::string before, std::string after)
    : m_model(model), m_control(id), m_before(std::move(before)), m_after(std::move(after))
{
    setText(QObject::tr("Rename %1 to %2").arg(QString::fromStdString(m_before), QString::fromStdString(m_after)));
}

void RenameCommand::redo()
{
    m_model.applyName(m_control, m_after);
}

void RenameCommand::undo()
{
    m_model.applyName(m_control, m_before);
}

RecordCommand::RecordCommand(DesignModel& model, int id, FormControlRecord before, FormControlRecord after,
                             const QString& text)
    : m_model(model), m_control(id), m_before(std::move(before)), m_after(std::move(after))
{
    setText(text);
}

void RecordCommand::redo()
{
    // The first redo comes from the push, when the control already holds the new values; only
    // later ones have to apply them.
    if (m_applied) {
        m_applied = false;
        return;
    }
    m_model.applyRecord(m_control, m_after);
}

void RecordCommand::undo()
{
    m_model.applyRecord(m_control, m_before);
}

} // namespace stacklet
