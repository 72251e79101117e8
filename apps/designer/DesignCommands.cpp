/*
 * Carries out, reverses and merges the changes on the undo stack. Pushing a command on a
 * QUndoStack runs its redo at once, so the push itself makes the change; redo and undo call model
 * methods that record nothing. Commands name their control by id, since undoing a delete creates a
 * new widget. The stack offers a command to mergeWith when its id() equals the previous one's and
 * is not -1.
 */
#include "DesignCommands.h"

#include "DesignModel.h"

#include <algorithm>

#include "stacklet/Form.h"

namespace stacklet {

// m_taken starts true for a delete, whose state comes from a live control with its cursor; for an
// add it stays false until the first removal.
AddControlCommand::AddControlCommand(DesignModel& model, ControlState state, int index, int id, bool removes)
    : m_model(model), m_state(std::move(state)), m_taken(removes), m_index(index), m_id(id), m_removes(removes)
{
    const QString name = QString::fromStdString(m_state.record.name);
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
    m_model.insertControl(m_state.record, m_index, m_id,
                          m_taken ? std::optional<MenuCursor>(m_state.cursor) : std::nullopt);
}

void AddControlCommand::remove()
{
    // Taken again: the control may have changed since it was added.
    m_state = m_model.takeControl(m_id, &m_index);
    // From here m_state has a real cursor, so the next add() restores it instead of opening on the
    // start-up group.
    m_taken = true;
}

GeometryCommand::GeometryCommand(DesignModel& model, std::vector<GeometryChange> changes, bool nudge)
    : m_model(model), m_changes(std::move(changes)), m_nudge(nudge)
{
    const bool moves = std::all_of(m_changes.begin(), m_changes.end(),
                                   [](const GeometryChange& c) { return c.before.size() == c.after.size(); });
    const QString what = m_changes.size() == 1 ? QString::fromStdString(model.name(m_changes.front().control))
                                               : QObject::tr("%n controls", nullptr, int(m_changes.size()));
    setText(moves ? QObject::tr("Move %1").arg(what) : QObject::tr("Resize %1").arg(what));
}

void GeometryCommand::redo()
{
    for (const GeometryChange& change : m_changes)
        m_model.applyGeometry(change.control, change.after);
}

void GeometryCommand::undo()
{
    for (const GeometryChange& change : m_changes)
        m_model.applyGeometry(change.control, change.before);
}

bool GeometryCommand::mergeWith(const QUndoCommand* other)
{
    const auto* next = static_cast<const GeometryCommand*>(other);
    const auto sameControls = [](const GeometryChange& a, const GeometryChange& b) { return a.control == b.control; };
    // Nudges merge when they move the same controls in the same order, as the loop below pairs
    // them by index.
    if (!m_nudge || !next->m_nudge || next->m_changes.size() != m_changes.size() ||
        !std::equal(m_changes.begin(), m_changes.end(), next->m_changes.begin(), sameControls))
        return false;
    // The first `before` stays: steps from 10 to 11 and 11 to 12 become 10 to 12, and one undo
    // returns to 10.
    for (size_t i = 0; i < m_changes.size(); ++i)
        m_changes[i].after = next->m_changes[i].after;
    return true;
}

OrderCommand::OrderCommand(DesignModel& model, int id, int before, int after, const QString& text)
    : m_model(model), m_control(id), m_before(before), m_after(after)
{
    setText(text);
}

void OrderCommand::redo()
{
    // The index counts in the list without the control: in A B C, moving A to 2 gives B C A, and
    // moving it to 0 reverses that.
    m_model.applyIndex(m_control, m_after);
}

void OrderCommand::undo()
{
    m_model.applyIndex(m_control, m_before);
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

RecordCommand::RecordCommand(DesignModel& model, int id, ControlState before, ControlState after, const QString& text,
                             Kind kind)
    : m_model(model), m_control(id), m_before(std::move(before)), m_after(std::move(after)), m_kind(kind),
      m_applied(kind != Kind::ToApply)
{
    setText(text);
}

bool RecordCommand::mergeWith(const QUndoCommand* other)
{
    const auto* next = static_cast<const RecordCommand*>(other);
    if (next->m_control != m_control)
        return false;
    m_after = next->m_after;
    setText(next->text());
    // Going from group 1 to 2 and back gives equal form texts; the stack then drops the obsolete
    // command.
    setObsolete(formatForm(Form{{m_after.record}, {}}) == formatForm(Form{{m_before.record}, {}}));
    return true;
}

void RecordCommand::redo()
{
    // The redo run by the push finds the change already in the control, so it is passed over once;
    // later ones read m_after back.
    if (m_applied) {
        m_applied = false;
        return;
    }
    m_model.applyState(m_control, m_after);
}

void RecordCommand::undo()
{
    m_model.applyState(m_control, m_before);
}

} // namespace stacklet
