#pragma once
// Replacing the registry file so that a reader never sees half of it and a
// failure leaves the old one whole: the new contents go to a temporary file
// in the same folder, are flushed to disk, and the temporary is renamed over
// the file; then the folder is synced so that the rename itself lasts.

#include "stacklet/platform/Result.h"

#include <filesystem>
#include <string_view>

namespace stacklet {

// On failure the temporary is removed; the error names the file and the
// system's reason.
[[nodiscard]] Status replaceFile(const std::filesystem::path& file, std::string_view contents);

} // namespace stacklet
