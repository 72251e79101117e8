#pragma once
// Whether a mouse move may skip the items it cannot change (see
// MenuItems::MouseProcess). Always on; a test turns it off to compare the
// shortcut with the visit of every item.

#include <atomic>

namespace stacklet::MoveShortcut {

inline std::atomic<bool> enabled{true};

} // namespace stacklet::MoveShortcut
