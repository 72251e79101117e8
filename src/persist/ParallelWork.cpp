/*
 * Spreads independent, numbered pieces of work over helper threads and the calling thread, which
 * all draw their next index from one shared atomic counter.
 */
#include "persist/ParallelWork.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

namespace stacklet {

void runInParallel(size_t count, const std::function<void(size_t)>& work)
{
    if (count == 0)
        return;
    std::atomic<size_t> next{0};
    const auto worker = [&] {
        for (size_t i = next++; i < count; i = next++)
            work(i);
    };
    // The calling thread works too: 3 pieces with 16 threads reported start 2 helpers. count is at
    // least 1 here, so the subtraction cannot wrap.
    const size_t helpers = std::min<size_t>({count, std::max(1u, std::thread::hardware_concurrency()), MostThreads}) - 1;
    std::vector<std::thread> threads;
    threads.reserve(helpers);
    try {
        for (size_t i = 0; i < helpers; ++i)
            threads.emplace_back(worker);
    } catch (const std::system_error&) {
        // Fewer helpers, or none: the calling thread takes what they leave.
    }
    worker();
    for (std::thread& thread : threads)
        thread.join();
}

} // namespace stacklet
