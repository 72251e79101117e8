#include "platform/draw/PixelFill.h"

#include <cstdint>
#include <cstring>

namespace stacklet {

namespace {

// 16 bytes is a register on every target we build for (SSE2 is part of
// x86-64, NEON of AArch64); elsewhere the compiler splits it.
using Lanes = uint32_t __attribute__((vector_size(16)));
constexpr size_t LanePixels = sizeof(Lanes) / sizeof(Pixel);
// Below about 2 KiB the string store's start-up costs more than it saves.
[[maybe_unused]] constexpr size_t LongRun = 512;

} // namespace

void fillPixels(Pixel* out, size_t count, Pixel value)
{
    // Grey and white, black and transparent repeat one byte: memset's own
    // store loop is the fastest there is.
    const uint8_t low = uint8_t(value);
    if (value == low * 0x01010101u) {
        std::memset(out, low, count * sizeof(Pixel));
        return;
    }
#if defined(__x86_64__)
    // Long runs: the string store, which the CPU runs in whole cache lines as
    // memset does (fast string operations), ahead of any loop of 16-byte stores.
    if (count >= LongRun) {
        __asm__ volatile("rep stosl" : "+D"(out), "+c"(count) : "a"(value) : "memory");
        return;
    }
#endif
    const Lanes lanes = {value, value, value, value};
    size_t i = 0;
    for (; i + 4 * LanePixels <= count; i += 4 * LanePixels) {
        // memcpy of a vector is an unaligned vector store.
        std::memcpy(out + i, &lanes, sizeof lanes);
        std::memcpy(out + i + LanePixels, &lanes, sizeof lanes);
        std::memcpy(out + i + 2 * LanePixels, &lanes, sizeof lanes);
        std::memcpy(out + i + 3 * LanePixels, &lanes, sizeof lanes);
    }
    for (; i + LanePixels <= count; i += LanePixels)
        std::memcpy(out + i, &lanes, sizeof lanes);
    for (; i < count; ++i)
        out[i] = value;
}

} // namespace stacklet
