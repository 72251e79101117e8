#pragma once
// The form file behind the item's `source`: a file on disk or a Qt resource
// (":/…" or "qrc:…"), read strictly as the widget's loadForm reads it, and
// its first control of the control's class.

#include "stacklet/Form.h"
#include "stacklet/platform/Result.h"

#include <QString>

#include <string>
#include <vector>

namespace stacklet {

struct FormSource {
    FormControlRecord record;
    // One per picture entry that could not be read (naming the file and the entry's line:column).
    std::vector<std::string> warnings;
    // Where the form's relative picture addresses are taken from: its folder, ending in '/'.
    std::string base;
};

// The error names the file and, for a fault in the text, its line:column.
[[nodiscard]] Result<FormSource> readFormSource(const QString& file);

} // namespace stacklet
