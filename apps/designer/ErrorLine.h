#pragma once
// The designer's lines on standard error: each an escaped single line (as
// printableLine makes it), since a message may repeat any outside text.

#include <string_view>

namespace stacklet {

// Writes "stacklet-designer: MESSAGE".
void printError(std::string_view message);

} // namespace stacklet
