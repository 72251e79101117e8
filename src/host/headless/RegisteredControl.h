#pragma once
// Creating the control of a container through the class registry.

#include "stacklet/ControlSite.h"
#include "stacklet/Stacklet.h"
#include "stacklet/platform/ClassRegistry.h"

#include <memory>
#include <optional>
#include <string_view>

namespace stacklet {

// The registry's entry for `progId`; nothing when the class is not
// registered or no registry folder is set. A registry that cannot be read
// is an error.
[[nodiscard]] Result<std::optional<ClassEntry>> registeredClass(std::string_view progId);

// Creates the entry's object through its library's factory, with `site` as
// its container, and checks that it is a control this container can host:
// a Stacklet made by the same copy of the control's code as the container's
// own (a library of another build would hand over an object of another
// layout). Nothing of the control runs but its creation (Initialize); a
// control that is refused is released again.
[[nodiscard]] Result<std::shared_ptr<Stacklet>> createRegisteredControl(const ClassEntry& entry, ControlSite& site);

} // namespace stacklet
