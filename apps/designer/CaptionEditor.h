#pragma once
// The line that edits a header's or an item's caption in place on the
// canvas. Return (or the keyboard going elsewhere) keeps the text, Escape
// drops it, Tab keeps it and asks for the next caption, Shift+Tab for the
// previous one; the canvas decides where that is.

#include <QLineEdit>

namespace stacklet {

class CaptionEditor final : public QLineEdit {
    Q_OBJECT

public:
    explicit CaptionEditor(QWidget* parent);
    // Shows the editor over `place` with `text` selected, taking the keyboard.
    void begin(const QRect& place, const QString& text);
    [[nodiscard]] bool editing() const { return m_editing; }

signals:
    // The text is kept; `step` 1 goes on to the next caption, -1 to the previous, 0 stops.
    void finished(int step);
    void cancelled();

protected:
    bool event(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void end(bool keep, int step);

    bool m_editing{false};
};

} // namespace stacklet
