#pragma once
// Creating a container's control by its class name, through the class
// registry when the class is registered there.

#include "stacklet/ControlSite.h"
#include "stacklet/Stacklet.h"

#include <memory>
#include <string_view>

namespace stacklet {

// Creates the control of class `progId` (Initialize only: the container then
// runs InitProperties or ReadProperties). A registered class is created
// through its library's factory, and must be served by the same copy of the
// control's code as the container's own (a library of another build would
// hand over an object of another layout). A class that is not registered is
// created directly when it is the control's own, StackletLib.Stacklet; any
// other is an error naming it, as is a registry that cannot be read.
[[nodiscard]] Result<std::shared_ptr<Stacklet>> createControl(ControlSite& site, std::string_view progId);

} // namespace stacklet
