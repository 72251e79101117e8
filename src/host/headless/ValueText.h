#pragma once
// Values as the scenario language writes them, shared by the container's
// record of what the control tells it and by the answers of `get`.

#include "stacklet/platform/Variant.h"

#include <string>
#include <string_view>

namespace stacklet {

// TEXT in double quotes, with `"` and `\` escaped by a backslash and a line
// break written as \n.
[[nodiscard]] std::string quotedText(std::string_view text);

// The number, true or false, the quoted text, `picture W H` (0 0 for a
// picture object without an image), `nothing`, or `empty`.
[[nodiscard]] std::string valueText(const Variant& value);

} // namespace stacklet
