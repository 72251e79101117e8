#pragma once
// The worker thread behind Downloader: libcurl's multi interface for web
// targets, plain reads for files, and the two lists the UI thread shares
// with it (requests in, completions out) behind one mutex.

#include "platform/download/CurlTransfer.h"
#include "platform/download/DownloadTarget.h"
#include "stacklet/platform/Downloader.h"

#include <curl/curl.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace stacklet {

class DownloadWorker {
public:
    DownloadWorker(std::function<void()> wake, DownloadLimits limits);
    ~DownloadWorker();
    DownloadWorker(const DownloadWorker&) = delete;
    DownloadWorker& operator=(const DownloadWorker&) = delete;

    [[nodiscard]] Status submit(download::DownloadTarget target, std::string propertyName);
    [[nodiscard]] std::vector<DownloadCompletion> takeCompleted();
    [[nodiscard]] size_t pending() const;
    void waitForCompletion(std::chrono::milliseconds timeout);

private:
    struct Request {
        download::DownloadTarget target;
        std::string propertyName;
    };

    void run();
    void begin(Request request);
    void collectFinished();
    void complete(std::string propertyName, Result<std::vector<uint8_t>> bytes);

    const std::function<void()> m_wake;
    const DownloadLimits m_limits;
    CURLM* m_multi{nullptr};

    // Shared with the UI thread.
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Request> m_requests;
    std::vector<DownloadCompletion> m_completed;
    size_t m_pending{0};
    bool m_stopping{false};

    // The worker thread's own.
    std::vector<std::unique_ptr<download::CurlTransfer>> m_running;

    std::thread m_thread;
};

} // namespace stacklet
