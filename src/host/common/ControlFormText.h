#pragma once
// The form text of one hosted control: the form file's JSON holding that
// control alone, as a container's `form` property reads and takes it. Both
// the widget and the Qt Quick item keep their whole content in it.

#include "stacklet/Form.h"
#include "stacklet/Stacklet.h"

#include <string>
#include <string_view>
#include <vector>

namespace stacklet {

// The control's record read from a form text, with the warnings of the
// picture entries that could not be read (each names the origin and the
// entry's line:column).
struct ControlFormText {
    FormControlRecord record;
    std::vector<std::string> warnings;
};

// What saving `control` as a form of one control named `name` would write;
// empty only when memory ran out.
[[nodiscard]] std::string formTextOf(Stacklet& control, std::string name);

// The form's first control of the control's class. The error names `origin`
// and, for a fault in the text, its line:column; a form without such a
// control is refused too.
[[nodiscard]] Result<ControlFormText> parseControlForm(std::string_view text, std::string_view origin);

} // namespace stacklet
