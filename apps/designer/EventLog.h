#pragma once
// The run mode's event log: one line per event a control raised, with the
// time, shown in a read-only panel that can be cleared and filtered by the
// event's name, and, when asked, appended to a file as it happens (flushed
// line by line, so another process can follow it). The file gets every line.

#include "stacklet/platform/Result.h"

#include <QFile>
#include <QStringList>
#include <QWidget>

#include <string>

class QLineEdit;
class QPlainTextEdit;

namespace stacklet {

class EventLog final : public QWidget {
    Q_OBJECT

public:
    explicit EventLog(QWidget* parent = nullptr);

    // Appends every later line to `path` as well.
    [[nodiscard]] Status setFile(const std::string& path);
    // `line` is "<control> <event> <arguments>"; the time goes before it.
    void addLine(const QString& line);
    void clear();
    // Shows only the lines holding `text` (all when empty).
    void setFilter(const QString& text);
    [[nodiscard]] QString shownText() const;

private:
    void showLines();

    QFile m_file;
    QStringList m_lines;
    QLineEdit* m_filter{nullptr};
    QPlainTextEdit* m_view{nullptr};
};

} // namespace stacklet
