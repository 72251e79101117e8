/*
 * Keeps one process-wide switch, on until a caller clears it.
 */
#include "render/Deferral.h"

#include <atomic>

namespace stacklet::Deferral {

namespace {

std::atomic<bool> allowed{true};

} // namespace

bool shortcutsAllowed()
{
    return allowed.load(std::memory_order_relaxed);
}

void setShortcutsAllowed(bool value)
{
    // Relaxed order publishes the flag alone, no other writes.
    allowed.store(value, std::memory_order_relaxed);
}

} // namespace stacklet::Deferral
