#pragma once
// A headless container's form files and pictures, as the `stacklet` command
// and HeadlessHost load and save them: a form read strictly, its control's
// record found, the form's folder taken as the base of relative picture
// addresses; forms and PNGs written atomically.

#include "host/headless/HeadlessContainer.h"

#include "stacklet/platform/Result.h"

#include <cstdint>
#include <string>
#include <vector>

namespace stacklet {

class Surface;

// Loads the form's control into `container`, in place of the one it hosts;
// gives the form's warnings: one line per picture entry that was refused and
// read as Empty, naming the file, the position and the reason. On an error
// the container hosts what it hosted.
[[nodiscard]] Result<std::vector<std::string>> loadForm(HeadlessContainer& container, const std::string& path);
// Refuses a size that `size` and `render --size` do not take: each side from 1 to MaxControlSide,
// and no more device pixels at `scale` than a surface takes a side (Surface::MaxSide).
[[nodiscard]] Status checkControlSize(int32_t width, int32_t height, int32_t scale);
// The same for a control's size at a new scale; 0 (never sized) fits any.
[[nodiscard]] Status checkScaledSize(int32_t width, int32_t height, int32_t scale);
// Writes the surface as PNG, replacing `path` atomically as a form save does.
[[nodiscard]] Status savePng(const Surface& surface, const std::string& path);
// Saves the hosted control, with its current size, as a one-control form.
[[nodiscard]] Status saveForm(HeadlessContainer& container, const std::string& path);

} // namespace stacklet
