#pragma once
// The scenario commands of the container's look: theme, text and scale.

#include "PlayCommand.h"

#include <span>

namespace stacklet {

[[nodiscard]] std::span<const Command> styleCommands();

} // namespace stacklet
