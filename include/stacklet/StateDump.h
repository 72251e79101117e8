#pragma once
// <stacklet/StateDump.h>: the state of a control as one line of JSON, as
// `stacklet play` prints it for `dump` (docs/play.md): the control's fields,
// the menu model's, both picture boxes' sizes, and every group with its
// arrows and items, under the names the model uses. For a container's tests
// and bug reports; the names and their order change only as the play
// transcript's lines do (docs/versioning.md).

#include "stacklet/Export.h"
#include "stacklet/Stacklet.h"
#include "stacklet/platform/Result.h"

#include <string>

namespace stacklet {

// The state of a control this library created (Stacklet::create or the
// class factory); an error for any other implementation of Stacklet. Not
// const: MenuItemCaption is read through its getter, which refreshes the
// cached caption from the current item (as every reader of it does).
[[nodiscard]] STACKLET_EXPORT Result<std::string> stateDump(Stacklet& control);

} // namespace stacklet
