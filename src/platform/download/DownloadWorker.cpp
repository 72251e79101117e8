#include "platform/download/DownloadWorker.h"

#include <algorithm>
#include <exception>
#include <system_error>

namespace stacklet {

namespace {

// How long the worker sleeps in libcurl's poll when nothing happens; new
// requests and shutdown wake it at once, and libcurl shortens the wait for
// its own timers.
constexpr int IdlePollMs = 1000;

bool needsWeb(const std::vector<download::DownloadTarget>& targets)
{
    return std::any_of(targets.begin(), targets.end(),
                       [](const download::DownloadTarget& target) { return target.kind != download::TargetKind::File; });
}

} // namespace

DownloadWorker::DownloadWorker(std::function<void()> wake, DownloadLimits limits)
    : m_wake(std::move(wake)), m_limits(limits)
{
    try {
        m_thread = std::thread([this] { run(); });
    } catch (const std::system_error&) {
        // Left without a worker: submit() refuses every read.
    }
}

DownloadWorker::~DownloadWorker()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
        wakeLocked();
    }
    if (m_thread.joinable())
        m_thread.join();
    if (m_multi)
        m_curl->multiCleanup(m_multi);
}

void DownloadWorker::wakeLocked()
{
    m_requested.notify_one();
    if (m_multi)
        m_curl->multiWakeup(m_multi);
}

Status DownloadWorker::submit(download::DownloadTarget target, std::string propertyName)
{
    if (!m_thread.joinable())
        return Error{target.label + ": downloads are not available (the download worker did not start)"};
    const std::lock_guard lock(m_mutex);
    m_requests.push_back({std::move(target), std::move(propertyName)});
    ++m_pending;
    wakeLocked();
    return {};
}

std::vector<DownloadCompletion> DownloadWorker::takeCompleted()
{
    std::vector<DownloadCompletion> taken;
    {
        const std::lock_guard lock(m_mutex);
        taken.swap(m_completed);
        m_pending -= taken.size();
    }
    return taken;
}

size_t DownloadWorker::pending() const
{
    const std::lock_guard lock(m_mutex);
    return m_pending;
}

void DownloadWorker::waitForCompletion(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(m_mutex);
    // With nothing pending it returns at once instead of waiting out the timeout.
    m_changed.wait_for(lock, timeout, [this] { return !m_completed.empty() || m_pending == 0; });
}

void DownloadWorker::run()
{
    while (true) {
        std::vector<Request> requests;
        {
            std::unique_lock lock(m_mutex);
            if (!m_multi)
                m_requested.wait(lock, [this] { return m_stopping || !m_requests.empty(); });
            if (m_stopping)
                break;
            requests.swap(m_requests);
        }
        std::vector<download::DownloadTarget> targets;
        for (const Request& request : requests)
            targets.push_back(request.target);
        if (!m_multi && needsWeb(targets) && !startWebTransfers() && m_curlError.empty())
            break; // stopping
        for (Request& request : requests)
            begin(std::move(request));
        if (!m_multi)
            continue;
        int running = 0;
        m_curl->multiPerform(m_multi, &running);
        collectFinished();
        m_curl->multiPoll(m_multi, nullptr, 0, IdlePollMs, nullptr);
    }
    // Abandoned: the transfers still running end without a completion.
    for (const auto& transfer : m_running)
        m_curl->multiRemoveHandle(m_multi, transfer->handle());
    m_running.clear();
}

bool DownloadWorker::startWebTransfers()
{
    if (!m_curlError.empty())
        return false;
    Result<const download::CurlLibrary*> curl = download::curlLibrary();
    if (!curl) {
        m_curlError = curl.error();
        return false;
    }
    CURLM* multi = curl.value()->multiInit();
    if (!multi) {
        m_curlError = "libcurl could not start its transfers";
        return false;
    }
    const std::lock_guard lock(m_mutex);
    if (m_stopping) {
        curl.value()->multiCleanup(multi);
        return false;
    }
    m_curl = curl.value();
    m_multi = multi;
    return true;
}

void DownloadWorker::begin(Request request)
{
    if (request.target.kind == download::TargetKind::File) {
        complete(std::move(request.propertyName), download::readLocalFile(request.target, m_limits.maxBytes));
        return;
    }
    const std::string label = request.target.label;
    if (!m_multi) {
        complete(std::move(request.propertyName), Error{label + ": " + m_curlError});
        return;
    }
    Result<std::unique_ptr<download::CurlTransfer>> transfer =
        download::CurlTransfer::create(*m_curl, std::move(request.target), request.propertyName, m_limits);
    if (!transfer) {
        complete(std::move(request.propertyName), Error{transfer.error()});
        return;
    }
    if (m_curl->multiAddHandle(m_multi, transfer.value()->handle()) != CURLM_OK) {
        complete(std::move(request.propertyName), Error{label + ": cannot start the transfer"});
        return;
    }
    m_running.push_back(std::move(transfer.value()));
}

void DownloadWorker::collectFinished()
{
    int left = 0;
    while (CURLMsg* message = m_curl->multiInfoRead(m_multi, &left)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        // The message is gone once its handle is removed: take what it says first.
        CURL* handle = message->easy_handle;
        const CURLcode code = message->data.result;
        const auto found = std::find_if(m_running.begin(), m_running.end(),
                                        [&](const auto& transfer) { return transfer->handle() == handle; });
        if (found == m_running.end())
            continue;
        std::unique_ptr<download::CurlTransfer> transfer = std::move(*found);
        m_running.erase(found);
        m_curl->multiRemoveHandle(m_multi, handle);
        complete(transfer->propertyName(), transfer->finish(code));
    }
}

void DownloadWorker::complete(std::string propertyName, Result<std::vector<uint8_t>> bytes)
{
    {
        const std::lock_guard lock(m_mutex);
        // During shutdown the result is dropped, and neither waiters nor m_wake hear of it.
        if (m_stopping)
            return;
        m_completed.push_back({std::move(propertyName), std::move(bytes)});
    }
    m_changed.notify_all();
    // Called on the worker thread with the mutex released, so the callback may call
    // takeCompleted() without a deadlock.
    if (m_wake)
        m_wake();
}

} // namespace stacklet
