#pragma once
// Replacing a file so that a crash, a full disk or a failed step never leaves
// it half-written: the new contents go to a temporary file beside it
// (NAME.XXXXXX.saving), are flushed to disk, and the temporary is renamed
// over the old file; then the folder is synced so that the rename itself lasts.
//
// The writer holds an flock on its temporary for as long as it exists. A
// killed save leaves its temporary unlocked, and the next save of the same
// file removes every such leftover; a save still running elsewhere keeps its
// lock and so its temporary.

#include "platform/InternalExport.h"
#include "stacklet/platform/Result.h"

#include <string>
#include <string_view>

namespace stacklet {

// On failure the temporary is removed and the old file is left as it was;
// the error names the file and the system's reason. The new file keeps the
// old one's permissions, or gets 0666 less the umask when there was none.
[[nodiscard]] STACKLET_INTERNAL_EXPORT Status replaceFileAtomically(const std::string& path, std::string_view contents);

// Refuses a path holding a NUL byte, where the system would cut it short.
[[nodiscard]] Status checkPathHasNoNul(std::string_view path);

} // namespace stacklet
