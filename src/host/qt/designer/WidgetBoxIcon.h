#pragma once
// The widget's icon in Qt Designer's widget box: a small picture of the
// control, drawn for each size asked.

#include <QIcon>

namespace stacklet {

[[nodiscard]] QIcon widgetBoxIcon();

} // namespace stacklet
