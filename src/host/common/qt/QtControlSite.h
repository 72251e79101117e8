#pragma once
// What both Qt containers' sites do alike: each control gets a site of its
// own for its downloads, whose completions are delivered on the container's
// thread; the extender; the screen the control's surface is placed on (the
// pointer as Qt knows it); and the control's MenuItemClick read into its
// two numbers. The container's own site adds its property notifications,
// message boxes and modal forms.

#include "host/common/ContainerExtender.h"
#include "host/common/ControlReads.h"

#include "stacklet/ControlSite.h"
#include "stacklet/Stacklet.h"
#include "stacklet/platform/Window.h"

#include <functional>

class QObject;

namespace stacklet {

class QtControlSite : public ControlSite, public Screen {
public:
    // `context` is the container, on whose thread completions are
    // delivered; `hosted` gives the control it hosts now (null without one).
    QtControlSite(QObject& context, std::function<Stacklet*()> hosted);
    QtControlSite(const QtControlSite&) = delete;
    QtControlSite& operator=(const QtControlSite&) = delete;

    // The sites of the container's controls: a fresh one for each control created.
    [[nodiscard]] ControlSites& sites() { return m_sites; }
    [[nodiscard]] const ControlSites& sites() const { return m_sites; }
    [[nodiscard]] ContainerExtender& extenderObject() { return m_extender; }
    [[nodiscard]] const ContainerExtender& extenderObject() const { return m_extender; }

    // ControlSite.
    void raiseEvent(DispId event, std::span<Variant> args) override;
    [[nodiscard]] Dispatch* extender() override { return &m_extender; }
    // Refused: each control reads through the site it was created with.
    Status asyncRead(std::string_view target, int32_t readType, std::string_view propertyName) override;

    // Screen: the pointer as Qt knows it, in the hosted surface's device pixels.
    [[nodiscard]] Point cursorPos() const override;

protected:
    // The control's MenuItemClick, while the control raises it.
    virtual void menuItemClicked(int group, int item) = 0;
    [[nodiscard]] Stacklet* hosted() const { return m_hosted(); }

private:
    void deliverDownloads();

    QObject& m_context;
    std::function<Stacklet*()> m_hosted;
    ContainerExtender m_extender;
    // Woken on a worker thread; delivery is posted to the container's thread.
    ControlSites m_sites;
};

} // namespace stacklet
