#pragma once
// How far resident memory rises while some work runs, from the kernel's
// high-water mark (VmHWM), which /proc/self/clear_refs resets.

#include <cstdint>
#include <functional>
#include <optional>

namespace stacklet::test {

// The peak of resident memory while `work` runs, above what was resident
// before; nothing when the kernel cannot reset the peak.
[[nodiscard]] std::optional<uint64_t> peakGrowth(const std::function<void()>& work);

// Under the address sanitizer freed blocks stay resident in its quarantine
// (256 MiB by default), so a bound of a few times the work's own size says
// nothing there; such checks hold in the other builds.
// GCC names the sanitizer with a macro, clang with a feature.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define STACKLET_TEST_ADDRESS_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(STACKLET_TEST_ADDRESS_SANITIZED)
inline constexpr bool QuarantinesFreedMemory = true;
#else
inline constexpr bool QuarantinesFreedMemory = false;
#endif

} // namespace stacklet::test
