#pragma once
// What keeps the library loaded: the objects its factories handed out that
// are still referenced, and the factory locks still held. Both are counted
// process-wide, because the library's code is.

#include "stacklet/platform/Dispatch.h"

#include <memory>

namespace stacklet::server {

// Hands `object` out counted: the count drops when the last reference to what
// is returned goes. The object's own references to itself (a control holds
// one while it runs a call) are not counted; they end with that call.
[[nodiscard]] std::shared_ptr<Dispatch> counted(std::shared_ptr<Dispatch> object);

void lock();
// False when no lock was held.
[[nodiscard]] bool unlock();

// True when no counted object and no lock is alive.
[[nodiscard]] bool unused();

} // namespace stacklet::server
