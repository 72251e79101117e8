/*
 * Small inline conversions that the Qt side shares for passing text and rectangles across.
 */
#pragma once
// Our texts (UTF-8) and rectangles as Qt's.

#include "stacklet/platform/Rect.h"

#include <QRect>
#include <QString>

#include <string>
#include <string_view>

namespace stacklet {

[[nodiscard]] inline QString toQString(std::string_view utf8)
{
    // The length is passed because a string_view need not end in a null character.
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

[[nodiscard]] inline std::string toUtf8(const QString& text)
{
    return text.toUtf8().toStdString();
}

[[nodiscard]] inline QRect toQRect(const Rect& rect) { return QRect(rect.left, rect.top, rect.width(), rect.height()); }

} // namespace stacklet
