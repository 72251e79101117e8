#pragma once
// Loading a form file's control into a headless container, as `load` and
// `stacklet render` do: read strictly, find the control's record, take the
// form's folder as the base of relative picture addresses.

#include "host/headless/HeadlessContainer.h"

#include "stacklet/platform/Result.h"

#include <cstdint>
#include <string>
#include <vector>

namespace stacklet {

// Gives the form's warnings: one line per picture entry that was refused and
// read as Empty, naming the file, the position and the reason.
[[nodiscard]] Result<std::vector<std::string>> loadForm(HeadlessContainer& container, const std::string& path);
// Prints each warning on standard error.
void reportWarnings(const std::vector<std::string>& warnings);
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
