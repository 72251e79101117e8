#pragma once
// What a StackletWidget holds: the hosted control with all a Qt container
// does with it (HostedControl: its pacer, keyboard focus, colours, text
// rendering and device scale), the widget's site, and the widget as its
// view. The widget forwards its Qt events here; the control's drawing reaches
// the window only through the pacer, which schedules the widget's repaints.

#include "host/common/qt/HostedControl.h"
#include "host/qt/WidgetSite.h"
#include "host/qt/WidgetView.h"

#include "stacklet/Stacklet.h"
#include "stacklet/qt/StackletWidget.h"

namespace stacklet {

class StackletWidgetPrivate final : public HostedControl {
public:
    explicit StackletWidgetPrivate(StackletWidget& widget);
    // The private part of `widget`, for the container's own code and tests.
    [[nodiscard]] static StackletWidgetPrivate& of(StackletWidget& widget) { return *widget.d; }
    [[nodiscard]] static const StackletWidgetPrivate& of(const StackletWidget& widget) { return *widget.d; }

    StackletWidget& q;
    WidgetView m_widgetView{q};
    // The control's container services.
    WidgetSite m_site{q, [this] { return m_control.get(); }};
};

} // namespace stacklet
