/*
 * Turns a file-open request into a modal Qt dialog and its answer into a path. The request's
 * filter string is first rewritten by qtNameFilters; parts of the request that are empty leave the
 * dialog's own defaults in place.
 */
#include "host/qt/FileOpenDialog.h"

#include "host/common/FileNames.h"
#include "host/qt/QtConversions.h"

#include <QFileDialog>

namespace stacklet {

// For example, "Pictures|*.bmp; *.gif|All|*.*" gives "Pictures (*.bmp *.gif)" and "All (*.*)".
QStringList qtNameFilters(std::string_view filter)
{
    const QStringList parts = toQString(filter).split(QLatin1Char('|'));
    QStringList filters;
    // Descriptions and patterns alternate, so the loop steps by two; a last description with no
    // part after it is never reached.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& pattern : patterns)
            pattern = pattern.trimmed();
        // A pattern of blanks passes SkipEmptyParts and is empty only after trimming, so it is
        // removed here, before the check for a filter without patterns.
        patterns.removeAll(QString());
        if (patterns.isEmpty())
            continue;
        filters.append(parts[i] + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')'));
    }
    return filters;
}

std::optional<std::string> showFileOpenDialog(QWidget* parent, const FileOpenRequest& request)
{
    // An object rather than QFileDialog::getOpenFileName: only an object
    // takes a default suffix.
    QFileDialog dialog(parent, toQString(request.title));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (const QStringList filters = qtNameFilters(request.filter); !filters.isEmpty())
        dialog.setNameFilters(filters);
    if (!request.defaultExt.empty())
        dialog.setDefaultSuffix(toQString(request.defaultExt));
    if (!request.fileName.empty())
        dialog.selectFile(toQString(request.fileName));
    // Runs a nested event loop until the box closes; a cancelled box gives no value rather than an
    // empty path.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty())
        return std::nullopt;
    // The suffix Qt added, or the same rule for a name the box passed on as typed.
    return withDefaultExtension(chosen.front().toStdString(), request.defaultExt);
}

} // namespace stacklet
