#pragma once
// Qt's resources where the widget takes a file: forms (loadForm), item
// pictures and picture addresses. ":/icons/x.png" and "qrc:/icons/x.png"
// name the same resource; a relative address in a form read from the
// resources is taken from the form's resource folder, like one in a form on
// disk is taken from its folder.

#include "stacklet/Form.h"
#include "stacklet/platform/Picture.h"
#include "stacklet/platform/Result.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace stacklet {

// True for ":/…" and "qrc:…" paths.
[[nodiscard]] bool isQtResource(QStringView path);
// The resource path QFile opens: "qrc:/a/b" and ":/a/b" are ":/a/b".
[[nodiscard]] QString resourceFilePath(const QString& path);
// The folder a file's relative addresses are taken from, ending in '/': a
// resource folder (":/forms/") or an absolute folder on disk.
[[nodiscard]] QString folderAddress(const QString& file);

// The bytes of a resource or a file on disk; refused above `maxBytes`. The
// error names the path and the reason.
[[nodiscard]] Result<QByteArray> readQtFile(const QString& path, size_t maxBytes);
// A form read from a resource; the errors name the path as readForm's do.
[[nodiscard]] Result<Form> readResourceForm(const QString& path);
// A picture read from a resource or a file, keeping the bytes it was read from.
[[nodiscard]] Result<Picture> loadQtPicture(const QString& path);

// The widget's served reads (host/common/ControlReads.h): a target that is
// a resource, or a relative target against a resource folder, read from the
// resources; nothing for any other target, which the downloader reads.
[[nodiscard]] std::optional<Result<std::vector<uint8_t>>> readResourceTarget(std::string_view target,
                                                                             const std::string& base);

} // namespace stacklet
