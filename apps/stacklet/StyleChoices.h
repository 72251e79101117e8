#pragma once
// The container's look as `render` options and `play` commands name it: a
// system colour table by name, and the text rendering.

#include "host/headless/HeadlessContainer.h"

#include "stacklet/platform/Result.h"

#include <string_view>

namespace stacklet {

// Installs the built-in table `name`; the error lists the names there are.
[[nodiscard]] Status chooseTheme(HeadlessContainer& container, std::string_view name);

} // namespace stacklet
