#pragma once
// The allocator of a surface's pixel memory. It differs from std::allocator
// in two ways, both for the first paint of a new surface:
// - Pixels a buffer grows by are left unset rather than zeroed: a surface
//   writes every pixel it adds (a fill, or a copy of the old rows) before
//   anything reads it, so zeroing them first only wrote each page twice.
// - Buffers of LargeBytes or more (the 4 MiB an image cache reserves to grow
//   into, surfaces of about 1000 x 1000 pixels and up) are mapped on their
//   own, aligned to and rounded up to 2 MiB, and asked to be backed by
//   transparent huge pages: faulting in a fresh 4 KiB page costs about
//   1.5 µs, so the 1.6 MiB cache of 60 items costs some 600 µs in faults,
//   against well under 100 µs for one huge page. Where the kernel gives none
//   (transparent huge pages off, or none free) the pages are ordinary ones,
//   as before. Smaller buffers come from the heap: a huge page would hold
//   most of them empty, and resident all the same.

#include "stacklet/Export.h"

#include <cstddef>
#include <new>

namespace stacklet {

namespace PixelPages {

inline constexpr size_t LargeBytes = size_t(4) << 20;

// Memory for `bytes`, aligned at least as new is; throws std::bad_alloc.
[[nodiscard]] STACKLET_EXPORT void* allocate(size_t bytes);
// Frees what allocate(bytes) gave, with the same `bytes`.
STACKLET_EXPORT void release(void* memory, size_t bytes) noexcept;

} // namespace PixelPages

template <class T>
struct PixelAllocator {
    using value_type = T;

    PixelAllocator() = default;
    template <class U>
    constexpr PixelAllocator(const PixelAllocator<U>&) noexcept
    {
    }

    [[nodiscard]] T* allocate(size_t count) { return static_cast<T*>(PixelPages::allocate(count * sizeof(T))); }
    void deallocate(T* memory, size_t count) noexcept { PixelPages::release(memory, count * sizeof(T)); }

    // Growth constructs without a value: left unset, not zeroed.
    template <class U>
    void construct(U* place) noexcept
    {
        ::new (static_cast<void*>(place)) U;
    }
    template <class U, class... Args>
    void construct(U* place, Args&&... args)
    {
        ::new (static_cast<void*>(place)) U(static_cast<Args&&>(args)...);
    }

    template <class U>
    friend constexpr bool operator==(const PixelAllocator&, const PixelAllocator<U>&) noexcept
    {
        return true;
    }
};

} // namespace stacklet
