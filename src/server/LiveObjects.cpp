#include "server/LiveObjects.h"

#include <atomic>

namespace stacklet::server {

namespace {

std::atomic<long> liveObjects{0};
std::atomic<long> locks{0};

// Owns the object for as long as references to it are out.
struct CountedHolder {
    explicit CountedHolder(std::shared_ptr<Dispatch> held) : object(std::move(held)) { ++liveObjects; }
    ~CountedHolder()
    {
        // The object's end (a control's Terminate) still runs the library's code.
        object.reset();
        --liveObjects;
    }
    CountedHolder(const CountedHolder&) = delete;
    CountedHolder& operator=(const CountedHolder&) = delete;

    std::shared_ptr<Dispatch> object;
};

} // namespace

std::shared_ptr<Dispatch> counted(std::shared_ptr<Dispatch> object)
{
    auto holder = std::make_shared<CountedHolder>(std::move(object));
    Dispatch* raw = holder->object.get();
    // Shares the holder's ownership, points at the object.
    return std::shared_ptr<Dispatch>(std::move(holder), raw);
}

void lock()
{
    ++locks;
}

bool unlock()
{
    long held = locks.load();
    while (held > 0)
        if (locks.compare_exchange_weak(held, held - 1))
            return true;
    return false;
}

bool unused()
{
    return liveObjects.load() == 0 && locks.load() == 0;
}

} // namespace stacklet::server
