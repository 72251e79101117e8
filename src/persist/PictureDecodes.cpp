#include "persist/PictureDecodes.h"

#include <algorithm>
#include <deque>
#include <system_error>
#include <thread>

namespace stacklet {

namespace {

// Up to three threads that run handed-over decodes, started by the first
// hand-over. They live as long as the process: a parse that forks, or ends while
// a handed-over decode still waits, loses nothing, since take() runs any
// decode no helper has begun.
class Helpers {
public:
    static Helpers& get()
    {
        static Helpers* helpers = new Helpers; // never destroyed: its threads may outlive main
        return *helpers;
    }

    void post(std::vector<std::shared_ptr<PictureDecode>>& decodes)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_waiting.insert(m_waiting.end(), decodes.begin(), decodes.end());
            startThreads();
        }
        decodes.clear();
        m_posted.notify_all();
    }

private:
    // Holds m_mutex.
    void startThreads()
    {
        if (m_started)
            return;
        m_started = true;
        const unsigned others = std::max(std::thread::hardware_concurrency(), 1u) - 1;
        for (unsigned i = 0; i < std::min(others, 3u); ++i) {
            try {
                std::thread([this] { work(); }).detach();
            } catch (const std::system_error&) {
                break; // fewer helpers; the parse decodes the rest itself
            }
        }
    }

    void work()
    {
        while (true) {
            std::shared_ptr<PictureDecode> decode;
            {
                std::unique_lock lock(m_mutex);
                m_posted.wait(lock, [this] { return !m_waiting.empty(); });
                decode = std::move(m_waiting.front());
                m_waiting.pop_front();
            }
            decode->runHere();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_posted;
    std::deque<std::shared_ptr<PictureDecode>> m_waiting;
    bool m_started{false};
};

} // namespace

void PictureDecode::handOver(std::vector<std::shared_ptr<PictureDecode>>& decodes)
{
    if (!decodes.empty())
        Helpers::get().post(decodes);
}

void PictureDecode::runHere()
{
    {
        const std::lock_guard lock(m_mutex);
        if (m_begun)
            return;
        m_begun = true;
    }
    std::optional<Result<Picture>> result;
    std::exception_ptr failure;
    try {
        result.emplace(m_decode());
    } catch (...) {
        failure = std::current_exception();
    }
    {
        const std::lock_guard lock(m_mutex);
        m_result = std::move(result);
        m_failure = failure;
        m_decode = nullptr;
    }
    m_finished.notify_all();
}

Result<Picture> PictureDecode::take()
{
    runHere();
    std::unique_lock lock(m_mutex);
    m_finished.wait(lock, [this] { return m_result.has_value() || m_failure != nullptr; });
    if (m_failure)
        std::rethrow_exception(m_failure);
    return std::move(*m_result);
}

} // namespace stacklet
