#pragma once
// Writing a surface or an image as PNG (through libpng).

#include "stacklet/Export.h"
#include "stacklet/platform/Picture.h"
#include "stacklet/platform/Result.h"
#include "stacklet/platform/Surface.h"

#include <cstdint>
#include <string>
#include <vector>

namespace stacklet {

// The surface's pixels as an opaque RGB PNG.
[[nodiscard]] STACKLET_EXPORT Result<std::vector<uint8_t>> encodePng(const Surface& surface);
// An image with its alpha (un-premultiplied) as an RGBA PNG.
[[nodiscard]] STACKLET_EXPORT Result<std::vector<uint8_t>> encodePng(const Image32& image);
// Writes the surface to `path`; the error names the file.
[[nodiscard]] STACKLET_EXPORT Status writePng(const Surface& surface, const std::string& path);

} // namespace stacklet
