#pragma once
// The hosted control's container in a Qt window: what the control asks of
// the widget that hosts it. It tells the widget's signals of the control's
// property changes and its MenuItemClick, shows the control's message boxes
// and modal forms over the widget, is the extender and the screen the
// control's surface is placed on, and gives each control a site of its own
// for its downloads, whose completions it delivers on the widget's thread.
//
// Drawing is not among its services: the widget watches the surface itself
// and schedules its repaints through Qt.

#include "host/common/ContainerExtender.h"
#include "host/common/ControlReads.h"

#include "stacklet/ControlSite.h"
#include "stacklet/Stacklet.h"
#include "stacklet/platform/Window.h"

#include <functional>

namespace stacklet {

class StackletWidget;

class WidgetSite final : public ControlSite, public Screen {
public:
    // `hosted` gives the control the widget hosts now (null without one).
    WidgetSite(StackletWidget& widget, std::function<Stacklet*()> hosted);
    WidgetSite(const WidgetSite&) = delete;
    WidgetSite& operator=(const WidgetSite&) = delete;

    // The sites of the widget's controls: a fresh one for each control created.
    [[nodiscard]] ControlSites& sites() { return m_sites; }
    [[nodiscard]] const ControlSites& sites() const { return m_sites; }
    [[nodiscard]] ContainerExtender& extenderObject() { return m_extender; }
    [[nodiscard]] const ContainerExtender& extenderObject() const { return m_extender; }

    // ControlSite.
    void propertyChanged(std::string_view name) override;
    void raiseEvent(DispId event, std::span<Variant> args) override;
    void msgBox(std::string_view text, std::string_view title) override;
    void beep() override;
    void showModal(const FormDescription& form) override;
    [[nodiscard]] Dispatch* extender() override { return &m_extender; }
    // Refused: each control reads through the site it was created with.
    Status asyncRead(std::string_view target, int32_t readType, std::string_view propertyName) override;

    // Screen: the pointer as Qt knows it, in the hosted surface's device pixels.
    [[nodiscard]] Point cursorPos() const override;

private:
    void deliverDownloads();

    StackletWidget& m_widget;
    std::function<Stacklet*()> m_hosted;
    ContainerExtender m_extender;
    // Woken on a worker thread; delivery is posted to the widget's thread.
    ControlSites m_sites;
};

// Emits the NOTIFY signal of the widget's Qt property that the control's
// property `name` is; nothing for a name that is none.
void notifyPropertySignal(StackletWidget& widget, std::string_view name);

} // namespace stacklet
