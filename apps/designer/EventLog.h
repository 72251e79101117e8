#pragma once
// The run mode's event log: one line per event the control raised, shown in
// a read-only text panel and, when asked, appended to a file as it happens
// (flushed line by line, so another process can follow it).

#include "stacklet/platform/Result.h"

#include <QFile>
#include <QPlainTextEdit>

#include <string>

namespace stacklet {

class EventLog final : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit EventLog(QWidget* parent = nullptr);

    // Appends every later line to `path` as well.
    [[nodiscard]] Status setFile(const std::string& path);
    void addLine(const QString& line);

private:
    QFile m_file;
};

} // namespace stacklet
