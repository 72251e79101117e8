#pragma once
// The scenario commands of the property pages: page, type, browse, apply
// and pageinfo.

#include "PlayCommand.h"

#include <span>

namespace stacklet {

[[nodiscard]] std::span<const Command> pageCommands();

} // namespace stacklet
