#pragma once
// `stacklet play`: runs a scenario script line by line.

#include <istream>
#include <ostream>

namespace stacklet {

// Prints to `out` as things happen, with `error LINE: MESSAGE` for each line
// that cannot be carried out (the script goes on). Returns the exit code: 1
// when some line failed, else 0.
[[nodiscard]] int runPlay(std::istream& script, std::ostream& out);

} // namespace stacklet
