#pragma once
// `stacklet play`: runs a scenario script line by line.

#include "ScriptReader.h"

#include <ostream>
#include <string_view>

namespace stacklet {

// Prints to `out` as things happen, with `error LINE: MESSAGE` for each line
// that cannot be carried out (the script goes on), and writes each of those
// to `diagnostics` as `NAME:LINE:COLUMN: error: MESSAGE`, the form compilers
// use, so that editors jump to it (NAME is the script's path, or <stdin>).
// Returns the exit code: 1 when some line failed or the script could not be
// read to its end, else 0.
[[nodiscard]] int runPlay(ScriptReader& script, std::string_view name, std::ostream& out, std::ostream& diagnostics);

} // namespace stacklet
