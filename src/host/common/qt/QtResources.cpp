/*
 * Reads forms, pictures and addressed targets from Qt's resources or the disk. The different
 * spellings of a path are first brought to the form QFile opens, then readQtFile does the checked
 * read that all the loaders share. Failures come back as errors naming the path.
 */
#include "host/common/qt/QtResources.h"

#include "host/common/qt/QtText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace stacklet {

namespace {

// What one background read may bring, as for a download.
constexpr size_t MaxReadBytes = size_t(16) << 20;

std::string named(const QString& path, const QString& reason)
{
    return toUtf8(path) + ": " + toUtf8(reason);
}

// The leading characters are tested first because QUrl calls anything without a scheme relative,
// "/a/b.png" included. "icons/x.png" is relative; an empty target is not.
bool isRelative(QStringView target)
{
    return !target.isEmpty() && !target.startsWith(u'/') && !target.startsWith(u':') &&
           QUrl(target.toString()).isRelative();
}

} // namespace

bool isQtResource(QStringView path)
{
    return path.startsWith(u":/") || path.startsWith(QStringLiteral("qrc:"), Qt::CaseInsensitive);
}

QString resourceFilePath(const QString& path)
{
    if (!path.startsWith(QStringLiteral("qrc:"), Qt::CaseInsensitive))
        return path;
    QString inside = QUrl(path).path();
    // "qrc:icons/x.png" has no slash after the scheme; with one added it becomes ":/icons/x.png".
    if (!inside.startsWith(u'/'))
        inside.prepend(u'/');
    return u':' + inside;
}

QString folderAddress(const QString& file)
{
    if (isQtResource(file)) {
        const QString path = resourceFilePath(file);
        // The slash is kept: ":/forms/main" gives ":/forms/".
        return path.left(path.lastIndexOf(u'/') + 1);
    }
    const QString folder = QFileInfo(file).absolutePath();
    // The root folder already ends in a slash and must not get a second.
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

// The size is checked before the file is opened, so an oversized one is never loaded; exactly
// maxBytes is still accepted.
Result<QByteArray> readQtFile(const QString& path, size_t maxBytes)
{
    QFile file(resourceFilePath(path));
    if (!file.exists())
        return Error{named(path, isQtResource(path) ? QStringLiteral("no such resource") : QStringLiteral("no such file"))};
    // Folders pass the existence test too, in resources as on disk.
    if (!QFileInfo(file).isFile())
        return Error{named(path, QStringLiteral("not a file"))};
    if (size_t(file.size()) > maxBytes)
        return Error{named(path, QStringLiteral("%1 bytes is over the limit of %2").arg(file.size()).arg(maxBytes))};
    if (!file.open(QIODevice::ReadOnly))
        return Error{named(path, file.errorString())};
    return file.readAll();
}

Result<Form> readResourceForm(const QString& path)
{
    Result<QByteArray> text = readQtFile(path, MaxFormBytes);
    if (!text)
        return Error{text.error()};
    // The view lies over the bytes in `text`, which stay alive until the parse returns.
    return parseForm(std::string_view(text.value().constData(), size_t(text.value().size())), toUtf8(path));
}

Result<Picture> loadQtPicture(const QString& path)
{
    Result<QByteArray> bytes = readQtFile(path, MaxReadBytes);
    if (!bytes)
        return Error{bytes.error()};
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.value().constData());
    return loadPictureFromBytes(std::span<const uint8_t>(data, size_t(bytes.value().size())), toUtf8(path));
}

// Has three outcomes: nothing, when the target is for another reader; an error, when it is a
// resource address that fails; or the bytes. `base` is joined without a separator, so it must end
// in '/' as folderAddress makes it: ":/forms/" with "../icons/x.png" gives ":/icons/x.png".
std::optional<Result<std::vector<uint8_t>>> readResourceTarget(std::string_view target, const std::string& base)
{
    const QString text = toQString(target);
    QString path;
    if (isQtResource(text))
        path = resourceFilePath(text);
    else if (isQtResource(toQString(base)) && isRelative(text))
        path = QDir::cleanPath(resourceFilePath(toQString(base)) + text);
    else
        return std::nullopt;
    // "../" past the resources' root would name a file on disk.
    if (!path.startsWith(u":/"))
        return Result<std::vector<uint8_t>>(Error{toUtf8(text) + ": the address leads out of the resources"});
    Result<QByteArray> bytes = readQtFile(path, MaxReadBytes);
    if (!bytes)
        return Result<std::vector<uint8_t>>(Error{bytes.error()});
    const QByteArray& read = bytes.value();
    return Result<std::vector<uint8_t>>(std::vector<uint8_t>(read.begin(), read.end()));
}

} // namespace stacklet
