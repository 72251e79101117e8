#pragma once
// Storing one pixel value over many pixels at memset's speed.

#include "stacklet/platform/Color.h"

#include <cstddef>

namespace stacklet {

void fillPixels(Pixel* out, size_t count, Pixel value);

} // namespace stacklet
