#pragma once
// The file-open box behind a property page's common dialog, as a QFileDialog.

#include "stacklet/platform/PageControls.h"

#include <QStringList>

#include <optional>
#include <string>
#include <string_view>

class QWidget;

namespace stacklet {

// A common dialog filter, "Description|pattern[|Description|pattern…]" with
// patterns separated by ';', as Qt's name filters ("Description (pattern …)").
// A description without a pattern is left out.
[[nodiscard]] QStringList qtNameFilters(std::string_view filter);

// Shows the box modally with the request's title, filter, initial file name
// and default extension; the chosen path, or nothing when cancelled.
[[nodiscard]] std::optional<std::string> showFileOpenDialog(QWidget* parent, const FileOpenRequest& request);

} // namespace stacklet
