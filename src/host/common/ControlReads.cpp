#include "host/common/ControlReads.h"

#include "host/common/DownloadDelivery.h"

#include <algorithm>

namespace stacklet {

ControlReads::ControlReads(ControlSite& container, std::function<void()> wake, const std::string& base,
                           const ServedReads& served)
    : m_container(container), m_wake(std::move(wake)), m_base(base), m_served(served)
{
}

ControlReads::~ControlReads() = default;

void ControlReads::cancel()
{
    m_cancelled = true;
    m_servedDone.clear();
    // Joins the worker: no completion and no wake-up of this site after it.
    m_downloader.reset();
}

Status ControlReads::asyncRead(std::string_view target, int32_t /*readType*/, std::string_view propertyName)
{
    if (m_cancelled)
        return Error{"the control is no longer hosted: its reads are not started"};
    if (m_served)
        if (std::optional<Result<std::vector<uint8_t>>> bytes = m_served(target, m_base)) {
            m_servedDone.push_back({std::string(propertyName), std::move(*bytes)});
            if (m_wake)
                m_wake();
            return {};
        }
    if (!m_downloader)
        m_downloader = std::make_unique<Downloader>(m_wake);
    m_downloader->setBaseAddress(m_base);
    return m_downloader->start(target, std::string(propertyName));
}

size_t ControlReads::pending() const
{
    return m_servedDone.size() + (m_downloader ? m_downloader->pending() : 0);
}

void ControlReads::waitForCompletion(std::chrono::milliseconds timeout)
{
    if (m_downloader && m_servedDone.empty())
        m_downloader->waitForCompletion(timeout);
}

size_t ControlReads::deliverFinished()
{
    std::vector<DownloadCompletion> finished = std::move(m_servedDone);
    m_servedDone.clear();
    if (m_downloader)
        for (DownloadCompletion& completion : m_downloader->takeCompleted())
            finished.push_back(std::move(completion));
    // Held for the whole batch: a completion's repaint may run the container's code.
    if (const std::shared_ptr<Stacklet> control = m_control.lock())
        for (const DownloadCompletion& completion : finished)
            deliverCompletion(*control, completion);
    return finished.size();
}

ControlReads& ControlSites::fresh()
{
    cancelCurrent();
    // A site never bound is one whose control could not be created; the
    // current one may still be in the middle of its control's creation.
    const ControlReads* hosted = current();
    std::erase_if(m_sites, [&](const std::unique_ptr<ControlReads>& site) {
        return site->bound() ? !site->controlAlive() : site.get() != hosted;
    });
    m_sites.push_back(std::make_unique<ControlReads>(m_container, m_wake, m_base, m_served));
    return *m_sites.back();
}

void ControlSites::cancelCurrent()
{
    if (ControlReads* site = current())
        site->cancel();
}

} // namespace stacklet
