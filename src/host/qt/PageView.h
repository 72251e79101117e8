#pragma once
// A property page's controls as Qt widgets on a page of the page's size, at
// 15 twips a pixel: labels, line edits, an image shown at the picture's own
// size, push buttons; the common dialog shows nothing and answers through
// `fileOpen`. Tab order follows the tab indexes.
//
// The page's controls and the widgets stay in step both ways: typing sets
// the text box's text (which raises its Change), and a text or picture the
// page's code sets is shown. The callbacks installed on the page's controls
// refer to the widgets: the view must go before the page's controls are used
// again, or the page must go first.

#include "stacklet/platform/PropertyPage.h"

class QWidget;

namespace stacklet {

// Fills `view` with the page's widgets and gives it the page's size.
void populatePageView(PropertyPage& page, const FileOpenService& fileOpen, QWidget& view);

} // namespace stacklet
