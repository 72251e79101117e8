#pragma once
// Helpers of the download tests: waiting for completions (bounded, so that a
// lost completion fails the test instead of hanging it) and sample bytes.

#include "stacklet/platform/Downloader.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace stacklet::downloadtest {

// Waits until `count` completions have arrived or a generous deadline passes.
[[nodiscard]] std::vector<DownloadCompletion> waitForCompletions(Downloader& downloader, size_t count);
// Starts one read and waits for its completion; an empty completion with the
// start's error when the start fails.
[[nodiscard]] DownloadCompletion fetch(Downloader& downloader, const std::string& target,
                                       const std::string& propertyName = "11");

// "NAME: 123 bytes" or "NAME: ERROR".
[[nodiscard]] std::string describe(const DownloadCompletion& completion);

// Counts the calls of a downloader's wake callback. A completion can be taken
// before its wake-up has run, so a test that expects one waits for it.
class WakeCounter {
public:
    void operator()();
    [[nodiscard]] int count() const;
    // Waits (bounded) until `calls` wake-ups have come; true when they have.
    [[nodiscard]] bool waitFor(int calls);

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_woken;
    int m_count{0};
};

// A 2 × 2 PNG.
[[nodiscard]] std::vector<uint8_t> samplePng();

} // namespace stacklet::downloadtest
