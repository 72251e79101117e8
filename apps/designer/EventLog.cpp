/*
 * Collects event lines with a time stamp, shows those that pass a filter and can append them to a
 * file. addLine() is the way in: it keeps the line in a list, then adds it to the view if it
 * matches and writes it to the file if one is open. When the filter text changes, the view is
 * rebuilt from the list, so lines hidden earlier come back.
 */
#include "EventLog.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTime>
#include <QVBoxLayout>

namespace stacklet {

namespace {

// Lines kept for the panel; the file keeps them all.
constexpr qsizetype MaxShownLines = 10000;

} // namespace

EventLog::EventLog(QWidget* parent) : QWidget(parent)
{
    auto* bar = new QHBoxLayout;
    m_filter = new QLineEdit;
    m_filter->setPlaceholderText(tr("Filter by event"));
    m_filter->setClearButtonEnabled(true);
    connect(m_filter, &QLineEdit::textChanged, this, [this] { showLines(); });
    auto* clearButton = new QPushButton(tr("C&lear"));
    connect(clearButton, &QPushButton::clicked, this, &EventLog::clear);
    bar->addWidget(m_filter);
    bar->addWidget(clearButton);

    m_view = new QPlainTextEdit;
    m_view->setReadOnly(true);
    m_view->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(bar);
    layout->addWidget(m_view);
}

Status EventLog::setFile(const std::string& path)
{
    // Closed first, since a QFile must not be renamed while open. If the new file cannot be
    // opened, lines go on to the panel alone.
    m_file.close();
    m_file.setFileName(QString::fromStdString(path));
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return Error{"cannot open the event log " + path + ": " + m_file.errorString().toStdString()};
    return {};
}

void EventLog::addLine(const QString& line)
{
    const QString stamped = QTime::currentTime().toString(QStringLiteral("HH:mm:ss.zzz ")) + line;
    m_lines.append(stamped);
    if (m_lines.size() > MaxShownLines)
        m_lines.removeFirst();
    // The filter is tested against the line without its stamp, so typing digits does not match the
    // time.
    if (m_filter->text().isEmpty() || line.contains(m_filter->text(), Qt::CaseInsensitive))
        m_view->appendPlainText(stamped);
    if (!m_file.isOpen())
        return;
    m_file.write((stamped + QLatin1Char('\n')).toUtf8());
    m_file.flush();
}

// Empties the list and the view; the file and the filter stay as they are.
void EventLog::clear()
{
    m_lines.clear();
    m_view->clear();
}

void EventLog::setFilter(const QString& text)
{
    m_filter->setText(text);
}

QString EventLog::shownText() const
{
    return m_view->toPlainText();
}

void EventLog::showLines()
{
    m_view->clear();
    const QString filter = m_filter->text();
    // The first 13 characters are the stamp from addLine(), such as "12:34:56.789 ", and are
    // skipped so that this test agrees with the one there.
    for (const QString& line : m_lines)
        if (filter.isEmpty() || line.mid(13).contains(filter, Qt::CaseInsensitive))
            m_view->appendPlainText(line);
}

} // namespace stacklet
