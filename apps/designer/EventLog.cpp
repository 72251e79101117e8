#include "EventLog.h"

namespace stacklet {

EventLog::EventLog(QWidget* parent) : QPlainTextEdit(parent)
{
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::NoWrap);
}

Status EventLog::setFile(const std::string& path)
{
    m_file.close();
    m_file.setFileName(QString::fromStdString(path));
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return Error{"cannot open the event log " + path + ": " + m_file.errorString().toStdString()};
    return {};
}

void EventLog::addLine(const QString& line)
{
    appendPlainText(line);
    if (!m_file.isOpen())
        return;
    m_file.write((line + QLatin1Char('\n')).toUtf8());
    m_file.flush();
}

} // namespace stacklet
