#pragma once
// Readable FreeType error codes for the messages of failed font loads.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

namespace stacklet {

// "FreeType error 0x01 (cannot open resource)"; an unknown code gives the number alone.
[[nodiscard]] std::string describeFreeTypeError(FT_Error error);

} // namespace stacklet
