#pragma once
// A small HTTP/1.1 server for download tests, on 127.0.0.1 at a port the
// system picks. Each connection gets one response, from the route function,
// on a thread of its own, and is closed. Everything it does is bounded: a
// stalled response waits at most its stall time (less when the client hangs
// up meanwhile), and the destructor stops and joins every thread at once.
// A test can wait for a request to arrive and for its response to end.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace stacklet::downloadtest {

struct Response {
    enum class Length {
        Declared, // a Content-Length header
        Streamed, // no length: the body ends when the connection closes
    };
    int status{200};
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    Length length{Length::Declared};
    // Waits this long, sending nothing, before the response.
    std::chrono::milliseconds stall{0};
};

// How a response ended.
enum class Ending {
    Sent,       // all of it went out
    ClientGone, // the client hung up first (in its stall, or while it was sent)
    Stopped,    // the server was stopping
};

class TestHttpServer {
public:
    using Route = std::function<Response(const std::string& path)>;

    explicit TestHttpServer(Route route);
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    [[nodiscard]] bool listening() const { return m_listener >= 0; }
    [[nodiscard]] uint16_t port() const { return m_port; }
    // "http://127.0.0.1:PORT" followed by `path`.
    [[nodiscard]] std::string url(const std::string& path) const;
    // The paths requested so far, in the order the requests arrived.
    [[nodiscard]] std::vector<std::string> requestedPaths() const;
    // Waits up to `timeout` until a request for `path` has arrived; false when none did.
    [[nodiscard]] bool waitForRequest(const std::string& path, std::chrono::milliseconds timeout) const;
    // Waits up to `timeout` until the response to the first request for
    // `path` has ended, and tells how; nothing when it had not by then.
    [[nodiscard]] std::optional<Ending> waitForEnding(const std::string& path, std::chrono::milliseconds timeout) const;

private:
    void acceptLoop();
    void serve(int connection);
    [[nodiscard]] Ending respond(int connection, const Response& response) const;
    // Sleeps for `time`, or until the server stops or the client on
    // `connection` hangs up; true when the whole time passed.
    [[nodiscard]] bool stallUnlessEnded(int connection, std::chrono::milliseconds time) const;
    // Waits until `fd` is readable, the server stops or `timeout` passes; true when readable.
    [[nodiscard]] bool waitReadable(int fd, std::chrono::milliseconds timeout) const;
    [[nodiscard]] bool stopping() const;

    Route m_route;
    int m_listener{-1};
    uint16_t m_port{0};
    int m_stopPipe[2]{-1, -1};

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::vector<std::string> m_paths;
    std::vector<std::pair<std::string, Ending>> m_endings;
    std::vector<std::thread> m_connections;

    std::thread m_acceptor;
};

// A port on 127.0.0.1 that nothing listens on (bound once, then released).
[[nodiscard]] uint16_t unusedPort();

} // namespace stacklet::downloadtest
