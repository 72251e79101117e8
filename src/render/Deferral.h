#pragma once
// Whether drawing whose intermediate states nobody can see may take a
// shortcut to its end state (a slide's passes copied once, an icon cell
// redrawn alone). The shortcuts give the same pixels as the full work; tests
// turn them off to compare the two.

namespace stacklet::Deferral {

[[nodiscard]] bool shortcutsAllowed();
void setShortcutsAllowed(bool allowed);

} // namespace stacklet::Deferral
