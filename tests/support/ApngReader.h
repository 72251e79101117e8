#pragma once
// Reads back the animated PNGs the recordings write: 8-bit RGB, rows with
// filter type 0, frames drawn over the one before (no disposal, no blend).
// Anything else is refused; this is a checker of our own files, not a decoder.

#include "stacklet/platform/Result.h"
#include "stacklet/platform/Surface.h"

#include <cstdint>
#include <vector>

namespace stacklet::test {

struct ApngFrame {
    Surface picture;      // the whole canvas once the frame is drawn
    double delaySeconds;  // how long it stands
};

[[nodiscard]] Result<std::vector<ApngFrame>> readApng(const std::vector<uint8_t>& bytes);

} // namespace stacklet::test
