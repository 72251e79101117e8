/*
 * Runs downloads on one background thread and hands the results back through a list. submit()
 * queues a request and wakes the thread; run() swaps the queue out, starts each request, drives
 * libcurl and collects what has ended. complete() stores each result and signals it, until
 * takeCompleted() fetches it. m_mutex guards the two lists, the pending count and the stop flag,
 * while m_running belongs to the worker thread alone. Results come in the order the reads end, not
 * the order they were submitted.
 */
#include "platform/download/DownloadWorker.h"

#include <algorithm>
#include <exception>
#include <system_error>

namespace stacklet {

namespace {

// How long the worker sleeps when nothing happens; new requests and
// shutdown wake it at once, and libcurl shortens the wait for its own timers.
constexpr int IdlePollMs = 1000;

void initialiseCurlOnce()
{
    // Global setup has to precede the first libcurl handle; call_once keeps it to one run when
    // several workers are built at the same time.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

DownloadWorker::DownloadWorker(std::function<void()> wake, DownloadLimits limits)
    : m_wake(std::move(wake)), m_limits(limits)
{
    initialiseCurlOnce();
    m_multi = curl_multi_init();
    if (!m_multi)
        return;
    try {
        // Started last, because run() uses m_multi at once.
        m_thread = std::thread([this] { run(); });
    } catch (const std::system_error&) {
        // Left without a worker: submit() refuses every read.
    }
}

DownloadWorker::~DownloadWorker()
{
    {
        // Set before the wakeup, so that the woken loop sees it. The join then waits for whatever
        // the worker is in the middle of, such as a file read.
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    if (m_thread.joinable()) {
        curl_multi_wakeup(m_multi);
        m_thread.join();
    }
    // Only after the join: until then the worker may still be using the multi handle.
    if (m_multi)
        curl_multi_cleanup(m_multi);
}

Status DownloadWorker::submit(download::DownloadTarget target, std::string propertyName)
{
    if (!m_thread.joinable())
        return Error{target.label + ": downloads are not available (the download worker did not start)"};
    {
        const std::lock_guard lock(m_mutex);
        m_requests.push_back({std::move(target), std::move(propertyName)});
        // Counts a read from here until takeCompleted() hands it out, so a finished but unfetched
        // result is still pending.
        ++m_pending;
    }
    // A wakeup sent while the worker is not polling makes its next poll return at once, so a
    // request queued just after the swap does not wait out IdlePollMs.
    curl_multi_wakeup(m_multi);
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
            const std::lock_guard lock(m_mutex);
            if (m_stopping)
                break;
            // Swapped out so that begin() runs unlocked: it may read a whole file, and complete()
            // takes the same mutex.
            requests.swap(m_requests);
        }
        for (Request& request : requests)
            begin(std::move(request));
        int running = 0;
        curl_multi_perform(m_multi, &running);
        collectFinished();
        curl_multi_poll(m_multi, nullptr, 0, IdlePollMs, nullptr);
    }
    // Abandoned: the transfers still running end without a completion.
    for (const auto& transfer : m_running)
        curl_multi_remove_handle(m_multi, transfer->handle());
    m_running.clear();
}

void DownloadWorker::begin(Request request)
{
    if (request.target.kind == download::TargetKind::File) {
        // The file is read in full on this thread; web transfers move on only afterwards.
        complete(std::move(request.propertyName), download::readLocalFile(request.target, m_limits.maxBytes));
        return;
    }
    // Copied because create() takes the target, while the error further down still needs its
    // label.
    const std::string label = request.target.label;
    Result<std::unique_ptr<download::CurlTransfer>> transfer =
        download::CurlTransfer::create(std::move(request.target), request.propertyName, m_limits);
    if (!transfer) {
        complete(std::move(request.propertyName), Error{transfer.error()});
        return;
    }
    if (curl_multi_add_handle(m_multi, transfer.value()->handle()) != CURLM_OK) {
        complete(std::move(request.propertyName), Error{label + ": cannot start the transfer"});
        return;
    }
    m_running.push_back(std::move(transfer.value()));
}

void DownloadWorker::collectFinished()
{
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(m_multi, &left)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        // The message is gone once its handle is removed: take what it says first.
        CURL* handle = message->easy_handle;
        const CURLcode code = message->data.result;
        const auto found = std::find_if(m_running.begin(), m_running.end(),
                                        [&](const auto& transfer) { return transfer->handle() == handle; });
        // The iterator is valid only until the erase, so the transfer is moved out first; it keeps
        // the handle alive for finish(), which may query it.
        if (found == m_running.end())
            continue;
        std::unique_ptr<download::CurlTransfer> transfer = std::move(*found);
        m_running.erase(found);
        curl_multi_remove_handle(m_multi, handle);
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
