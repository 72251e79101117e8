#include "CaptionEditor.h"

#include <QKeyEvent>

namespace stacklet {

CaptionEditor::CaptionEditor(QWidget* parent) : QLineEdit(parent)
{
    setObjectName(QStringLiteral("captionEditor"));
    setAlignment(Qt::AlignCenter);
    hide();
}

void CaptionEditor::begin(const QRect& place, const QString& text)
{
    m_editing = true;
    setText(text);
    selectAll();
    setGeometry(place);
    show();
    raise();
    setFocus(Qt::OtherFocusReason);
}

void CaptionEditor::end(bool keep, int step)
{
    if (!m_editing)
        return;
    // Before the signal: its slot may begin the next edit.
    m_editing = false;
    hide();
    if (keep)
        emit finished(step);
    else
        emit cancelled();
}

bool CaptionEditor::event(QEvent* event)
{
    // Tab reaches event() before keyPressEvent, which never sees it.
    if (event->type() == QEvent::KeyPress && m_editing) {
        const auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Tab: end(true, key->modifiers() & Qt::ShiftModifier ? -1 : 1); return true;
        case Qt::Key_Backtab: end(true, -1); return true;
        case Qt::Key_Return:
        case Qt::Key_Enter: end(true, 0); return true;
        case Qt::Key_Escape: end(false, 0); return true;
        default: break;
        }
    }
    return QLineEdit::event(event);
}

void CaptionEditor::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // A popup (the line's own menu) takes the keyboard for a while only.
    if (event->reason() != Qt::PopupFocusReason)
        end(true, 0);
}

} // namespace stacklet
