#pragma once
// Creating a container's control by its class name, through the class
// registry when the class is registered there.

#include "stacklet/ControlSite.h"
#include "stacklet/Stacklet.h"

#include <memory>
#include <string_view>

namespace stacklet {

// Creates the control of class `progId` (Initialize only: the container then
// runs InitProperties or ReadProperties). The control's own class, named by
// its ProgID or its class GUID (or by any ProgID the registry gives that
// GUID), is always created from this container's code, whichever copy of
// the library is registered. Any other class is created through the class
// registry, and must be a control served by the same copy of the code as the
// container's own; a class the registry does not know is an error naming it,
// as is a registry that cannot be read.
[[nodiscard]] Result<std::shared_ptr<Stacklet>> createControl(ControlSite& site, std::string_view progId);

} // namespace stacklet
