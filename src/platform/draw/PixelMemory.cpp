#include "platform/draw/PixelMemory.h"

#include "platform/draw/PixelFill.h"

#include <algorithm>
#include <mutex>

namespace stacklet::PixelMemory {

namespace {

constexpr size_t MostKeptBuffers = 4;

struct Kept {
    Kept() { buffers.reserve(MostKeptBuffers); }

    std::mutex lock;
    // Oldest first; never more than its first reserve, so keeping one never allocates.
    std::vector<PixelBuffer> buffers;
    size_t bytes{0};
};

Kept& kept()
{
    // Never destroyed: surfaces of static lifetime give their memory back at exit.
    static Kept& instance = *new Kept;
    return instance;
}

size_t bytesOf(const PixelBuffer& buffer)
{
    return buffer.capacity() * sizeof(Pixel);
}

// The smallest kept buffer with room for `capacity` pixels and not more than
// twice that, taken out of the kept ones; empty when none fits.
PixelBuffer takeFitting(size_t capacity)
{
    if (capacity * sizeof(Pixel) < FewestKeptBytes / 2)
        return {};
    Kept& k = kept();
    const std::lock_guard guard(k.lock);
    auto best = k.buffers.end();
    for (auto it = k.buffers.begin(); it != k.buffers.end(); ++it)
        if (it->capacity() >= capacity && it->capacity() <= 2 * capacity &&
            (best == k.buffers.end() || it->capacity() < best->capacity()))
            best = it;
    if (best == k.buffers.end())
        return {};
    PixelBuffer buffer = std::move(*best);
    k.buffers.erase(best);
    k.bytes -= bytesOf(buffer);
    return buffer;
}

} // namespace

PixelBuffer take(size_t count, Pixel fill)
{
    PixelBuffer buffer = takeFitting(count);
    buffer.resize(count);
    fillPixels(buffer.data(), count, fill);
    return buffer;
}

PixelBuffer takeRoom(size_t capacity)
{
    PixelBuffer buffer = takeFitting(capacity);
    buffer.reserve(capacity);
    return buffer;
}

void give(PixelBuffer&& pixels)
{
    PixelBuffer buffer = std::move(pixels);
    const size_t bytes = bytesOf(buffer);
    if (bytes < FewestKeptBytes || bytes > MostKeptBytes)
        return;
    buffer.clear();
    Kept& k = kept();
    const std::lock_guard guard(k.lock);
    while (!k.buffers.empty() && (k.buffers.size() >= MostKeptBuffers || k.bytes + bytes > MostKeptBytes)) {
        k.bytes -= bytesOf(k.buffers.front());
        k.buffers.erase(k.buffers.begin());
    }
    k.bytes += bytes;
    k.buffers.push_back(std::move(buffer));
}

} // namespace stacklet::PixelMemory
