#pragma once
// Replacing a file so that a crash, a full disk or a failed step never leaves
// it half-written: the new contents go to a temporary file beside it
// (NAME.XXXXXX), are flushed to disk, and the temporary is renamed over the
// old file; then the folder is synced so that the rename itself lasts.

#include "stacklet/platform/Result.h"

#include <string>
#include <string_view>

namespace stacklet {

// On failure the temporary is removed and the old file is left as it was;
// the error names the file and the system's reason. The new file keeps the
// old one's permissions, or gets 0666 less the umask when there was none.
[[nodiscard]] Status replaceFileAtomically(const std::string& path, std::string_view contents);

} // namespace stacklet
