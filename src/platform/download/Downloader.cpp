/*
 * Resolves each target against m_base on the calling thread, then leaves the reading, the results
 * and the waiting to the worker.
 */
#include "stacklet/platform/Downloader.h"

#include "platform/download/DownloadTarget.h"
#include "platform/download/DownloadWorker.h"

namespace stacklet {

Downloader::Downloader(std::function<void()> wake, DownloadLimits limits)
    : m_worker(std::make_unique<DownloadWorker>(std::move(wake), limits))
{
}

// Destroys the worker, which joins its thread; results not yet taken are lost.
Downloader::~Downloader() = default;

Status Downloader::start(std::string_view target, std::string propertyName)
{
    Result<download::DownloadTarget> resolved = download::resolveTarget(target, m_base);
    // A target refused here never reaches the worker: it is not counted as pending and no
    // completion follows, so the returned error is its only report.
    if (!resolved)
        return Error{resolved.error()};
    return m_worker->submit(std::move(resolved.value()), std::move(propertyName));
}

std::vector<DownloadCompletion> Downloader::takeCompleted()
{
    return m_worker->takeCompleted();
}

size_t Downloader::pending() const
{
    return m_worker->pending();
}

void Downloader::waitForCompletion(std::chrono::milliseconds timeout)
{
    m_worker->waitForCompletion(timeout);
}

} // namespace stacklet
