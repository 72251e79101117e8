#pragma once
// What assistive technology sees of a StackletWidget: a pane whose children
// are the hosted control's parts (host/common/qt/MenuAccessible.h), in
// order the groups' tab list, items 1 to n of the current group, the up
// arrow, the down arrow.

class QObject;

namespace stacklet {

class StackletWidget;

// Makes Qt create this interface for every StackletWidget; once per process.
void installStackletAccessibility();

// Tells assistive technology what changed since it was last told: the
// current group (selection) and the focused item (focus). Cheap, and
// silent while no assistive technology listens.
void announceAccessibleChanges(StackletWidget& widget);

} // namespace stacklet
