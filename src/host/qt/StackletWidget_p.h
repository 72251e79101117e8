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

#include <functional>
#include <memory>
#include <string>

namespace stacklet {

// The widget as its control's view, and its site: made before the hosted
// control, which uses them, and gone after it.
struct WidgetServices {
    WidgetServices(StackletWidget& widget, std::function<Stacklet*()> hosted)
        : m_widgetView(widget), m_site(widget, std::move(hosted))
    {
    }
    WidgetView m_widgetView;
    // The control's container services.
    WidgetSite m_site;
};

class StackletWidgetPrivate final : public WidgetServices, public HostedControl {
public:
    explicit StackletWidgetPrivate(StackletWidget& widget);
    // The private part of `widget`, for the container's own code and tests.
    [[nodiscard]] static StackletWidgetPrivate& of(StackletWidget& widget) { return *widget.d; }
    [[nodiscard]] static const StackletWidgetPrivate& of(const StackletWidget& widget) { return *widget.d; }

    // Emits currentGroupChanged when the current group (from 0, -1 for none)
    // is not the one reported last; while m_groupReportsHeld, it waits: a
    // load or a change of several steps reports its end state once.
    void reportCurrentGroup();

    StackletWidget& q;
    // The text `form` was last given, and the control it made.
    std::string m_formGiven;
    std::weak_ptr<Stacklet> m_formMade;
    int m_groupReportsHeld{0};
    int m_reportedGroup{-1};
};

} // namespace stacklet
