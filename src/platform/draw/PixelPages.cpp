#include "stacklet/platform/PixelAllocator.h"

#include <sys/mman.h>

#include <cstdint>

namespace stacklet::PixelPages {

namespace {

constexpr size_t HugePage = size_t(2) << 20;

size_t roundedUp(size_t bytes)
{
    return (bytes + HugePage - 1) / HugePage * HugePage;
}

// A mapping of `size` bytes (a multiple of HugePage) starting on a HugePage
// boundary: one HugePage more is mapped and the parts before and after the
// aligned range are given back.
void* mapAligned(size_t size)
{
    const size_t mapped = size + HugePage;
    void* start = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (start == MAP_FAILED)
        return nullptr;
    const auto address = reinterpret_cast<uintptr_t>(start);
    const uintptr_t aligned = (address + HugePage - 1) / HugePage * HugePage;
    if (const size_t before = aligned - address; before > 0)
        munmap(start, before);
    if (const size_t after = mapped - (aligned - address) - size; after > 0)
        munmap(reinterpret_cast<void*>(aligned + size), after);
    return reinterpret_cast<void*>(aligned);
}

} // namespace

void* allocate(size_t bytes)
{
    if (bytes < LargeBytes)
        return ::operator new(bytes);
    if (bytes > SIZE_MAX - 2 * HugePage)
        throw std::bad_alloc();
    const size_t size = roundedUp(bytes);
    void* memory = mapAligned(size);
    if (!memory)
        throw std::bad_alloc();
    // Only a hint: refused (no transparent huge pages here), the pages are small.
    madvise(memory, size, MADV_HUGEPAGE);
    return memory;
}

void release(void* memory, size_t bytes) noexcept
{
    if (!memory)
        return;
    if (bytes < LargeBytes)
        ::operator delete(memory);
    else
        munmap(memory, roundedUp(bytes));
}

} // namespace stacklet::PixelPages
