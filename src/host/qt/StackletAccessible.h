#pragma once
// What assistive technology sees of a StackletWidget: the groups as a page
// tab list (the current one selected), the current group's items as
// buttons, the two scroll arrows as buttons. Names, descriptions and
// rectangles are read from the control as it is now; pressing any of them
// is the click a person would make (the widget's KeyboardFocus sends it).
//
// Children of the widget, in order: the tab list, items 1 to n of the
// current group, the up arrow, the down arrow.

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
