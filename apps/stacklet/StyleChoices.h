#pragma once
// The container's colour table as `render --theme` and `play`'s `theme`
// name it: one of the built-in system colour tables, by name.

#include "host/headless/HeadlessContainer.h"

#include "stacklet/platform/Result.h"

#include <string_view>

namespace stacklet {

// Installs the built-in table `name`; the error lists the names there are.
[[nodiscard]] Status chooseTheme(HeadlessContainer& container, std::string_view name);

} // namespace stacklet
