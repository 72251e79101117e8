#pragma once
// The options QApplication takes out of a command line for itself
// (-platform NAME, -style=NAME, -reverse, …), so that the designer's own
// options can be checked before there is an application: making one needs
// a display, and without one Qt aborts.

#include <QStringList>

namespace stacklet {

// `arguments` (the program's name first) less Qt's own options and their values.
[[nodiscard]] QStringList withoutQtOptions(const QStringList& arguments);

} // namespace stacklet
