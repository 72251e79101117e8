#pragma once
// Background reads of http, https and file addresses and of plain paths,
// for a container's AsyncRead.
//
// One worker thread runs every transfer; the container starts reads and
// takes the finished ones on its UI thread. Each successful start is followed
// by exactly one completion, carrying the bytes read or why the read failed
// (the container decodes the bytes, so a download that is not a picture fails
// there). A plain path is taken against the base address: relative to it
// when relative, as it stands when absolute, and read from disk when the base
// is a folder or a file URL.

#include "stacklet/Export.h"
#include "stacklet/platform/Result.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace stacklet {

// Bounds on one download.
struct STACKLET_EXPORT DownloadLimits {
    // A body longer than this many bytes fails the read (16 MiB).
    int64_t maxBytes{16 << 20};
    // How long connecting may take.
    std::chrono::milliseconds connectTimeout{10000};
    // How long the whole read may take, redirects included.
    std::chrono::milliseconds totalTimeout{60000};
    int maxRedirects{5}; // redirects go only to http and https
};

// A finished download: the picture read, or why it failed.
struct STACKLET_EXPORT DownloadCompletion {
    // The name start() was given, which tells the container what the read was for.
    std::string propertyName;
    // The error names the target and the cause: "http://host/x.png: HTTP 404".
    Result<std::vector<uint8_t>> bytes;
};

class DownloadWorker;

// Background reads of picture addresses on a worker thread; completions are collected on the UI thread.
class STACKLET_EXPORT Downloader {
public:
    // `wake` is called from the worker thread whenever a completion is ready;
    // a container uses it to post a wake-up to its event loop. It may be empty
    // (a container that polls). It is called without any lock of the
    // downloader held, so it may call pending().
    explicit Downloader(std::function<void()> wake = {}, DownloadLimits limits = {});
    // Stops the worker, abandons running transfers and joins: no completion
    // and no call of `wake` after it returns.
    ~Downloader();
    // Not copied: a downloader owns its worker thread.
    Downloader(const Downloader&) = delete;
    Downloader& operator=(const Downloader&) = delete;

    // A folder path, or an http(s) or file URL ending in '/'; empty means the
    // current folder.
    void setBaseAddress(std::string base) { m_base = std::move(base); }
    [[nodiscard]] const std::string& baseAddress() const { return m_base; }

    // Starts a read; fails at once (no completion will follow) for an empty
    // target, a scheme other than http, https or file, or a malformed address.
    [[nodiscard]] Status start(std::string_view target, std::string propertyName);
    // Completions ready so far, in the order they finished; UI thread.
    [[nodiscard]] std::vector<DownloadCompletion> takeCompleted();
    // Started and not yet taken.
    [[nodiscard]] size_t pending() const;
    // Blocks up to `timeout` until a completion is ready or nothing is pending.
    void waitForCompletion(std::chrono::milliseconds timeout);

private:
    std::string m_base;
    std::unique_ptr<DownloadWorker> m_worker;
};

} // namespace stacklet
