#pragma once
// The container's side of a hosted control: the services the control calls.
//
// Every call arrives on the container's user-interface thread. msgBox and
// showModal are modal: they return when the box is closed, and the container
// may run its event loop meanwhile (download completions can arrive then).
// raiseEvent is synchronous; the container's handler may change the control
// or release it before the call returns.

#include "stacklet/Export.h"
#include "stacklet/FormDescription.h"
#include "stacklet/platform/Dispatch.h"
#include "stacklet/platform/Result.h"
#include "stacklet/platform/Variant.h"

#include <cstdint>
#include <cstdio>
#include <span>
#include <string_view>

namespace stacklet {

// Implemented by a container for each control it hosts.
class STACKLET_EXPORT ControlSite {
public:
    virtual ~ControlSite() = default;

    // A stored property changed (the container marks its form as modified).
    virtual void propertyChanged(std::string_view name) = 0;
    // Raises an event of the control's event interface; `args` are by reference.
    virtual void raiseEvent(DispId event, std::span<Variant> args) = 0;
    // A modal message box with an OK button only.
    virtual void msgBox(std::string_view text, std::string_view title) = 0;
    // Sounds the system beep (a range check failed).
    virtual void beep() = 0;
    // Shows a form modally; returns when it has been closed.
    virtual void showModal(const FormDescription& form) = 0;
    // The extender object through which the container presents the control;
    // null when the container has none. A container whose extender accepts
    // Parent put by reference stores pictures in its forms; one without an
    // extender stores only the addresses pictures were downloaded from.
    [[nodiscard]] virtual Dispatch* extender() = 0;
    // Starts a background read of `target`; exactly one completion follows a
    // successful start, delivered later on the UI thread.
    virtual Status asyncRead(std::string_view target, int32_t readType, std::string_view propertyName) = 0;
    // Something the container should know that nothing else reports: a
    // control hosted without an extender says once that its forms lose the
    // pictures that have no address. By default a line on standard error.
    virtual void warning(std::string_view message)
    {
        std::fprintf(stderr, "StackletLib: %.*s\n", int(message.size()), message.data());
    }
};

} // namespace stacklet
