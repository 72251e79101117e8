#pragma once
// The hosted control's container in a Qt window: what the control asks of
// the widget that hosts it beyond what both Qt containers do alike
// (QtControlSite). It tells the widget's signals of the control's property
// changes and its MenuItemClick, and shows the control's message boxes and
// modal forms over the widget.
//
// Drawing is not among its services: the widget watches the surface itself
// and schedules its repaints through Qt.

#include "host/common/qt/QtControlSite.h"

namespace stacklet {

class StackletWidget;

class WidgetSite final : public QtControlSite {
public:
    // `hosted` gives the control the widget hosts now (null without one).
    WidgetSite(StackletWidget& widget, std::function<Stacklet*()> hosted);

    // ControlSite.
    void propertyChanged(std::string_view name) override;
    void msgBox(std::string_view text, std::string_view title) override;
    void beep() override;
    void showModal(const FormDescription& form) override;

private:
    void menuItemClicked(int group, int item) override;

    StackletWidget& m_widget;
};

} // namespace stacklet
