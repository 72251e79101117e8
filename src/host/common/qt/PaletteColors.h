#pragma once
// The system colour table of a widget's palette: its button roles for the
// faces and bevels, its window roles for windows, its highlight for
// selections. The item area (button shadow, from the palette's mid) is
// darkened where the palette's would not keep white captions readable.

#include "stacklet/platform/Color.h"

#include <QPalette>

namespace stacklet {

[[nodiscard]] SystemColors colorsFromPalette(const QPalette& palette);

} // namespace stacklet
