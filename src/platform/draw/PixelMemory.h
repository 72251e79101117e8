#pragma once
// Pixel memory of surfaces that are gone, kept for the next ones: a control
// made again (a form loaded again, the designer's run mode, a test's next
// case) draws into pages already mapped instead of faulting in fresh ones,
// which costs more than drawing them. Only large buffers are kept (small ones
// the allocator reuses well), a few of them and a bounded total, each handed
// out only for a size it does not much exceed.

#include "stacklet/platform/Surface.h"

#include <cstddef>

namespace stacklet::PixelMemory {

// The largest total of bytes kept, and the fewest a buffer must hold to be kept.
inline constexpr size_t MostKeptBytes = size_t(32) << 20;
inline constexpr size_t FewestKeptBytes = size_t(256) << 10;

// A buffer of `count` pixels, each `fill`, in kept memory when some fits.
[[nodiscard]] PixelBuffer take(size_t count, Pixel fill);
// Empty, with room for at least `capacity` pixels.
[[nodiscard]] PixelBuffer takeRoom(size_t capacity);
// Keeps `pixels`' memory for a later take, or frees it.
void give(PixelBuffer&& pixels);

} // namespace stacklet::PixelMemory
