/*
 * Resets the kernel's peak, notes the resident size, runs the work and reads the peak again; the
 * reset has to come first, or an earlier peak would count.
 */
#include "support/MemoryPeak.h"

#include <fstream>
#include <string>

namespace stacklet::test {

std::optional<uint64_t> peakGrowth(const std::function<void()>& work)
{
    auto statusKiB = [](const std::string& field) -> std::optional<uint64_t> {
        std::ifstream status("/proc/self/status");
        for (std::string line; std::getline(status, line);) {
            // stoull skips the blanks and stops before the unit: "2048 kB" gives 2097152 bytes.
            if (line.rfind(field + ":", 0) == 0)
                return std::stoull(line.substr(field.size() + 1)) * 1024;
        }
        return std::nullopt;
    };
    std::ofstream reset("/proc/self/clear_refs");
    if (!(reset << "5" << std::flush))
        return std::nullopt;
    const std::optional<uint64_t> before = statusKiB("VmRSS");
    work();
    const std::optional<uint64_t> peak = statusKiB("VmHWM");
    if (!before || !peak)
        return std::nullopt;
    return *peak > *before ? *peak - *before : 0;
}

} // namespace stacklet::test
