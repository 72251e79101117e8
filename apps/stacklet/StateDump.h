#pragma once
// The state of a control as one line of JSON, for `dump`: the control's
// fields, the menu model's, both picture boxes' sizes, and every group with
// its arrows and items, under the names the model uses.

#include "stacklet/Stacklet.h"
#include "stacklet/platform/Result.h"

#include <string>

namespace stacklet {

// Not const: MenuItemCaption is read through its getter, which refreshes the
// cached caption from the current item (as every reader of it does).
[[nodiscard]] Result<std::string> stateDump(Stacklet& control);

} // namespace stacklet
