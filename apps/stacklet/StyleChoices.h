#pragma once
// The container's colour table as `render --theme` and `play`'s `theme`
// name it: one of the built-in system colour tables, by name.

#include "host/headless/HeadlessContainer.h"

#include "stacklet/platform/Result.h"

#include <string_view>

namespace stacklet {

// Installs the built-in table `name`; the error lists the names there are.
[[nodiscard]] Status chooseTheme(HeadlessContainer& container, std::string_view name);

// Refuses a device scale other than a whole number from 1 to Surface::MaxScale.
[[nodiscard]] Status checkDeviceScale(int32_t scale);

} // namespace stacklet
