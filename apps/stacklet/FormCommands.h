#pragma once
// The scenario commands of form files and downloads: load, save and pump.

#include "PlayCommand.h"

#include <span>

namespace stacklet {

[[nodiscard]] std::span<const Command> formCommands();

} // namespace stacklet
