#pragma once
// What assistive technology sees of a StackletMenu: a pane whose children
// are the hosted control's parts (host/common/qt/MenuAccessible.h), as the
// widget shows them: the groups' tab list, items 1 to n of the current
// group, the up arrow, the down arrow.

namespace stacklet {

class StackletMenu;

// Makes Qt create this interface for every StackletMenu; once per process.
void installMenuAccessibility();

// Qt Quick lists an item among its parent's accessible children only once
// it is marked accessible, which its Accessible attached object does: the
// item gets one.
void showInAccessibilityTree(StackletMenu& item);

// Tells assistive technology what changed since it was last told: the
// current group (selection) and the focused item (focus).
void announceMenuChanges(StackletMenu& item);

} // namespace stacklet
