#pragma once
// The process's one FreeType library and the cache that shares its faces.
//
// Every picture box prints in the same few fonts, so a face at a size is
// opened once and shared for as long as some Font refers to it; the cache
// holds faces weakly, so a font nobody uses any more is closed.

#include "stacklet/platform/Result.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
#include <string>

namespace stacklet {

class FontFace;

// Face `index` of the font file at `path`, at `points` (96 dpi), shared with
// every other holder of the same file, index and size. The error names the
// file, the size and FreeType's error code.
[[nodiscard]] Result<std::shared_ptr<FontFace>> sharedFace(const std::string& path, FT_Long index, float points);

// The same face opened afresh, outside the cache, with empty glyph caches:
// what the first use of a font costs.
[[nodiscard]] Result<std::shared_ptr<FontFace>> openFace(const std::string& path, FT_Long index, float points);

// Closes a face opened through sharedFace. FreeType needs the opening and
// closing of faces of one library serialised; this takes the library's lock.
void closeFace(FT_Face face);

// A size for messages: "8 pt", "10.5 pt".
[[nodiscard]] std::string describePoints(float points);

} // namespace stacklet
