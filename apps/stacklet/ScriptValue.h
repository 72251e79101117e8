#pragma once
// The VALUE of `set`: a number (a Long), true or false (a Boolean), TEXT (a
// String), `picture FILE` (the picture the file holds) or `nothing` (the
// empty object reference).

#include "ScriptParser.h"

#include "stacklet/platform/Result.h"
#include "stacklet/platform/Variant.h"

#include <span>

namespace stacklet {

// Fails for anything else, and with the decoder's message for a picture
// file that does not load.
[[nodiscard]] Result<Variant> scriptValue(std::span<const Token> tokens);

// Objects (pictures and Nothing) are put by reference, everything else by value.
[[nodiscard]] bool putsByReference(const Variant& value);

} // namespace stacklet
