#pragma once
// Finding the font file for a family name through fontconfig.

#include "stacklet/platform/Result.h"

#include <string>

namespace stacklet {

struct FontFile {
    std::string path;
    int index{0}; // the face within a collection file
};

// fontconfig's best match for `family` at `points` and 96 dpi, after its
// substitutions (so generic names such as "sans-serif" work). The family is
// taken literally: characters fontconfig's name syntax would read as a size
// or a property are escaped.
[[nodiscard]] Result<FontFile> matchFontFile(const std::string& family, float points);

} // namespace stacklet
