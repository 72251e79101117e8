#pragma once
// The worker thread behind Downloader: libcurl's multi interface for web
// targets, plain reads for files, and the two lists the UI thread shares
// with it (requests in, completions out) behind one mutex. libcurl is opened
// by the first web request; until then the worker waits on a condition
// variable instead of libcurl's poll.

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
    // Opens libcurl and the multi handle for the first web request; false
    // (with m_curlError set) when it cannot be had, or when stopping.
    bool startWebTransfers();
    void begin(Request request);
    // Wakes the worker from its wait, whichever it is in. Holds m_mutex.
    void wakeLocked();
    void collectFinished();
    void complete(std::string propertyName, Result<std::vector<uint8_t>> bytes);

    const std::function<void()> m_wake;
    const DownloadLimits m_limits;
    // Set by the worker, under m_mutex, once a web request came.
    const download::CurlLibrary* m_curl{nullptr};
    CURLM* m_multi{nullptr};
    std::string m_curlError;

    // Shared with the UI thread.
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::condition_variable m_requested;
    std::vector<Request> m_requests;
    std::vector<DownloadCompletion> m_completed;
    size_t m_pending{0};
    bool m_stopping{false};

    // The worker thread's own.
    std::vector<std::unique_ptr<download::CurlTransfer>> m_running;

    std::thread m_thread;
};

} // namespace stacklet
