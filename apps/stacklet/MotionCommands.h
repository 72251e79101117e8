#pragma once
// The scenario commands of what the container shows over time and of its
// keyboard: record, pace, wait and key.

#include "PlayCommand.h"

#include <span>

namespace stacklet {

[[nodiscard]] std::span<const Command> motionCommands();

} // namespace stacklet
