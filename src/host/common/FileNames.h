#pragma once
// How a file name chosen in a file-open box is completed, the same in every
// container: a name whose last component has no extension gets the box's
// default one.

#include <string>
#include <string_view>

namespace stacklet {

// "tri" with "bmp" is "tri.bmp"; "tri.png", "dir.d/tri." and a name with no
// default extension stay as they are. A default given as ".bmp" counts as "bmp".
[[nodiscard]] std::string withDefaultExtension(std::string_view name, std::string_view defaultExt);

} // namespace stacklet
