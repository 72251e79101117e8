#pragma once
// The site a container gives one control: every call goes on to the
// container's own site, except background reads, which are the control's
// alone. Its reads run on a downloader of its own, made at the first read;
// their completions reach only this control, and releasing the control
// cancels the reads still running. A control that replaced it, or another
// control of the same process, never sees them.

#include "stacklet/ControlSite.h"
#include "stacklet/Stacklet.h"
#include "stacklet/platform/Downloader.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace stacklet {

// The reads a container serves itself, such as a toolkit's own resources:
// the bytes of `target` (taken against `base` when relative) or why they
// cannot be read, or nothing for a target that is not the container's. It is
// asked on the UI thread as a read starts; the completion still comes later,
// with the downloads'.
using ServedReads = std::function<std::optional<Result<std::vector<uint8_t>>>(std::string_view target,
                                                                              const std::string& base)>;

class ControlReads final : public ControlSite {
public:
    // `wake` is handed to the downloader (called on its worker thread);
    // relative targets are taken from `base` as it is when a read starts.
    ControlReads(ControlSite& container, std::function<void()> wake, const std::string& base,
                 const ServedReads& served);
    ~ControlReads() override;
    ControlReads(const ControlReads&) = delete;
    ControlReads& operator=(const ControlReads&) = delete;

    // The control created with this site, which completions are delivered to.
    void bind(const std::shared_ptr<Stacklet>& control)
    {
        m_control = control;
        m_bound = true;
    }
    [[nodiscard]] bool bound() const { return m_bound; }
    // False once the control it was bound to is gone.
    [[nodiscard]] bool controlAlive() const { return !m_control.expired(); }

    // Abandons the running reads, and refuses later ones: the container no
    // longer hosts the control.
    void cancel();
    [[nodiscard]] size_t pending() const;
    void waitForCompletion(std::chrono::milliseconds timeout);
    // Delivers the finished reads to the control, as its AsyncReadComplete;
    // returns how many were taken. Those of a control that is gone are dropped.
    size_t deliverFinished();

    // ControlSite.
    void propertyChanged(std::string_view name) override { m_container.propertyChanged(name); }
    void raiseEvent(DispId event, std::span<Variant> args) override { m_container.raiseEvent(event, args); }
    void msgBox(std::string_view text, std::string_view title) override { m_container.msgBox(text, title); }
    void beep() override { m_container.beep(); }
    void showModal(const FormDescription& form) override { m_container.showModal(form); }
    [[nodiscard]] Dispatch* extender() override { return m_container.extender(); }
    Status asyncRead(std::string_view target, int32_t readType, std::string_view propertyName) override;

private:
    ControlSite& m_container;
    const std::function<void()> m_wake;
    const std::string& m_base;
    const ServedReads& m_served;
    // Served reads not yet delivered.
    std::vector<DownloadCompletion> m_servedDone;
    std::weak_ptr<Stacklet> m_control;
    bool m_bound{false};
    bool m_cancelled{false};
    std::unique_ptr<Downloader> m_downloader;
};

// The sites of a container's controls: the one of the hosted control, and
// those of released controls that a caller still holds, kept until they go
// (a control calls its site to its end).
class ControlSites {
public:
    ControlSites(ControlSite& container, std::function<void()> wake) : m_container(container), m_wake(std::move(wake)) {}

    // A site for the control about to be created; the site before is cancelled.
    [[nodiscard]] ControlReads& fresh();
    // Cancels the hosted control's reads.
    void cancelCurrent();
    // The hosted control's site, or null before the first control.
    [[nodiscard]] ControlReads* current() const { return m_sites.empty() ? nullptr : m_sites.back().get(); }

    void setBaseAddress(std::string base) { m_base = std::move(base); }
    // The reads the container serves itself, for every control's site.
    void setServedReads(ServedReads served) { m_served = std::move(served); }
    [[nodiscard]] size_t pending() const { return current() ? current()->pending() : 0; }

private:
    ControlSite& m_container;
    const std::function<void()> m_wake;
    std::string m_base;
    ServedReads m_served;
    // The last is the hosted control's.
    std::vector<std::unique_ptr<ControlReads>> m_sites;
};

} // namespace stacklet
