/*
 * Turns the downloader's asynchronous results into values a test can compare. fetch() starts one
 * read and passes on to waitForCompletions(), which polls in short slices until enough completions
 * are in or 30 seconds have gone. A failure to start, or a completion that never comes, is
 * returned as an error in the same type, so callers check one thing. WakeCounter watches the other
 * channel, the wake callback, through a count guarded by a mutex.
 */
#include "DownloadTesting.h"

#include "stacklet/platform/PngWriter.h"

#include <chrono>
#include <cstdlib>

namespace stacklet::downloadtest {

namespace {

// The tests talk to 127.0.0.1 only, never through a proxy the environment
// may name; set before main, so before any thread reads the environment.
[[maybe_unused]] const bool NoProxy = [] {
    ::setenv("no_proxy", "127.0.0.1", 1);
    ::setenv("NO_PROXY", "127.0.0.1", 1);
    return true;
}();

} // namespace

void WakeCounter::operator()()
{
    {
        const std::lock_guard lock(m_mutex);
        ++m_count;
    }
    // Notified after the lock is released, so a woken waiter does not at once block on the mutex
    // again.
    m_woken.notify_all();
}

int WakeCounter::count() const
{
    const std::lock_guard lock(m_mutex);
    return m_count;
}

bool WakeCounter::waitFor(int calls)
{
    std::unique_lock lock(m_mutex);
    // The count is tested before sleeping, so wake-ups that came before this call are included.
    return m_woken.wait_for(lock, std::chrono::seconds(30), [&] { return m_count >= calls; });
}

std::vector<DownloadCompletion> waitForCompletions(Downloader& downloader, size_t count)
{
    // Far beyond what any transfer of these tests takes.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    std::vector<DownloadCompletion> arrived;
    while (arrived.size() < count && std::chrono::steady_clock::now() < deadline) {
        // Short slices let the loop look at the deadline again even when nothing arrives.
        downloader.waitForCompletion(std::chrono::milliseconds(100));
        for (DownloadCompletion& completion : downloader.takeCompleted())
            arrived.push_back(std::move(completion));
    }
    // May hold fewer than `count` after the deadline, or more when one batch brings several;
    // callers check the size.
    return arrived;
}

DownloadCompletion fetch(Downloader& downloader, const std::string& target, const std::string& propertyName)
{
    const Status started = downloader.start(target, propertyName);
    if (!started)
        return {"", Error{"not started: " + started.error()}};
    std::vector<DownloadCompletion> arrived = waitForCompletions(downloader, 1);
    if (arrived.size() != 1)
        return {"", Error{"no completion for " + target}};
    return std::move(arrived.front());
}

std::string describe(const DownloadCompletion& completion)
{
    if (completion.bytes.ok())
        return completion.propertyName + ": " + std::to_string(completion.bytes.value().size()) + " bytes";
    return completion.propertyName + ": " + completion.bytes.error();
}

std::vector<uint8_t> samplePng()
{
    // The picture test in HttpDownloadTest.cpp lists these same four pixels, so change both
    // together.
    const Image32 image{2, 2, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF}, false};
    Result<std::vector<uint8_t>> png = encodePng(image);
    return png.ok() ? png.value() : std::vector<uint8_t>{};
}

} // namespace stacklet::downloadtest
