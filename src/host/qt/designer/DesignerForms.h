#pragma once
// How the widget's content reaches a .ui file through Qt Designer.
//
// Designer saves the properties its property sheet marks changed, in the
// order of the widget's meta-object. The properties that act through the
// cursors (not STORED) would address whatever group and item are current
// when uic's code sets them, and a pixmap property keeps the path it was
// given after the cursor moved on; so the plugin clears their marks and
// marks `form` instead, which holds all they changed.
//
// A change made by the plugin's own editors is written as one command on
// the form's undo stack, keeping the text's translatable flag (a new widget
// starts with `form` not translatable, so that uic sets it in setupUi, once,
// and never again from retranslateUi).

class QDesignerFormEditorInterface;
class QString;

namespace stacklet {

class StackletWidget;

// From now on, after every change of the widget's control (and once now),
// Designer's marks are set as above.
void storeContentAsForm(QDesignerFormEditorInterface* core, StackletWidget& widget);

// Gives the widget the form text `text` as one undoable change of its form
// window, named `description` on the undo stack; outside a form window,
// sets it directly.
void writeFormUndoably(StackletWidget& widget, const QString& text, const QString& description);

} // namespace stacklet
