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

} // namespace stacklet::test
