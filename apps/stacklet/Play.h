#pragma once
// `stacklet play`: runs a scenario script line by line.

#include "ScriptReader.h"

#include <ostream>

namespace stacklet {

// Prints to `out` as things happen, with `error LINE: MESSAGE` for each line
// that cannot be carried out (the script goes on). Returns the exit code: 1
// when some line failed or the script could not be read to its end, else 0.
[[nodiscard]] int runPlay(ScriptReader& script, std::ostream& out);

} // namespace stacklet
