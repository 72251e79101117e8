#pragma once
// What the runtime hands the control when a background read completes.

#include "stacklet/Export.h"
#include "stacklet/platform/Picture.h"
#include "stacklet/platform/Result.h"

#include <string>

namespace stacklet {

// A completed background read, as UserControl_AsyncReadComplete receives it.
struct STACKLET_EXPORT AsyncProperty {
    // The name the read was started with (ControlSite::asyncRead).
    std::string PropertyName;
    // The downloaded picture, or why the download failed: reading Value then fails.
    Result<Picture> Value{Error{"no value"}};
};

} // namespace stacklet
