/*
 * Keeps a short list of absolute form paths in QSettings, reading and rewriting the whole list on
 * each change.
 */
#include "RecentFiles.h"

#include <QFileInfo>
#include <QSettings>

namespace stacklet {

namespace {

const QString Key = QStringLiteral("recentForms");

} // namespace

QStringList RecentFiles::list()
{
    return QSettings().value(Key).toStringList();
}

void RecentFiles::add(const QString& path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList files = list();
    // Removing first means a file opened again moves to the front instead of appearing twice.
    files.removeAll(absolute);
    files.prepend(absolute);
    while (files.size() > Max)
        files.removeLast();
    QSettings().setValue(Key, files);
}

void RecentFiles::remove(const QString& path)
{
    QStringList files = list();
    if (files.removeAll(QFileInfo(path).absoluteFilePath()) > 0)
        QSettings().setValue(Key, files);
}

} // namespace stacklet
