/*
 * Accepts connections on one thread and answers each on another: read the request head, record its
 * path, call the route function, send the response, record how it ended. The destructor ends all
 * of this with one byte in a stop pipe. Nobody reads that byte, so the pipe stays readable and
 * every thread that polls it notices. Paths, endings and the thread list are shared under one
 * mutex, and a condition variable wakes tests that wait for a path or an ending. The route
 * function runs outside the mutex and can be called from several threads at once.
 */
#include "support/TestHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace stacklet::downloadtest {

namespace {

// No request of ours takes longer than this to arrive.
constexpr std::chrono::milliseconds RequestWait{5000};
// Checked before each read of up to 1024 bytes, so a request can reach 16384 + 1024 = 17408 bytes
// before it is dropped.
constexpr size_t LargestRequest = 16 * 1024;
constexpr size_t StreamChunk = 4096;

std::string reasonOf(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 302:
        return "Found";
    case 404:
        return "Not Found";
    default:
        return "Status";
    }
}

// Sends all of `data`; false when the client has gone.
bool sendAll(int fd, std::string_view data)
{
    while (!data.empty()) {
        // Without MSG_NOSIGNAL, sending to a client that has hung up would raise SIGPIPE and end
        // the test program.
        const ssize_t sent = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        // send may take only part of the data; the loop goes on with the rest.
        data.remove_prefix(size_t(sent));
    }
    return true;
}

sockaddr_in loopback(uint16_t port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// Binds without listening. On success the caller owns the descriptor and `port` holds the system's
// choice; on failure the result is -1 and `port` is unchanged.
int boundSocket(uint16_t& port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    sockaddr_in address = loopback(0);
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        return -1;
    }
    port = ntohs(address.sin_port);
    return fd;
}

} // namespace

TestHttpServer::TestHttpServer(Route route) : m_route(std::move(route))
{
    // Returning here leaves m_listener at -1, so listening() is false and no thread starts.
    if (::pipe2(m_stopPipe, O_CLOEXEC) != 0)
        return;
    m_listener = boundSocket(m_port);
    if (m_listener >= 0 && ::listen(m_listener, 16) != 0) {
        ::close(m_listener);
        m_listener = -1;
    }
    if (m_listener >= 0)
        m_acceptor = std::thread([this] { acceptLoop(); });
}

TestHttpServer::~TestHttpServer()
{
    if (m_stopPipe[1] >= 0)
        (void)::write(m_stopPipe[1], "x", 1);
    if (m_acceptor.joinable())
        m_acceptor.join();
    // The acceptor has ended, so no thread is added meanwhile.
    for (std::thread& connection : m_connections)
        connection.join();
    // Closed only after the joins, because the threads poll these descriptors until they end.
    if (m_listener >= 0)
        ::close(m_listener);
    for (const int fd : m_stopPipe) {
        if (fd >= 0)
            ::close(fd);
    }
}

std::string TestHttpServer::url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

std::vector<std::string> TestHttpServer::requestedPaths() const
{
    const std::lock_guard lock(m_mutex);
    return m_paths;
}

bool TestHttpServer::waitReadable(int fd, std::chrono::milliseconds timeout) const
{
    pollfd watched[2] = {{fd, POLLIN, 0}, {m_stopPipe[0], POLLIN, 0}};
    while (true) {
        const int ready = ::poll(watched, 2, int(timeout.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        // The stop pipe wins when both are ready. A hang-up or error on `fd` also counts as
        // readable, and the accept or recv that follows reports it.
        return ready > 0 && watched[1].revents == 0 && watched[0].revents != 0;
    }
}

bool TestHttpServer::waitForRequest(const std::string& path, std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(m_mutex);
    // The condition is tested before sleeping, so a request that arrived before this call is found
    // at once.
    return m_changed.wait_for(lock, timeout, [&] { return std::ranges::find(m_paths, path) != m_paths.end(); });
}

std::optional<Ending> TestHttpServer::waitForEnding(const std::string& path, std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(m_mutex);
    // Searched afresh on each call, since a new entry may move the vector's storage while the lock
    // is released.
    const auto ended = [&] { return std::ranges::find(m_endings, path, &std::pair<std::string, Ending>::first); };
    if (!m_changed.wait_for(lock, timeout, [&] { return ended() != m_endings.end(); }))
        return std::nullopt;
    return ended()->second;
}

bool TestHttpServer::stallUnlessEnded(int connection, std::chrono::milliseconds time) const
{
    // POLLRDHUP: the client shut its side; the request was read whole before.
    pollfd watched[2] = {{m_stopPipe[0], POLLIN, 0}, {connection, POLLRDHUP, 0}};
    while (true) {
        const int ready = ::poll(watched, 2, int(time.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        // Only a timeout gives 0; a stop, a hang-up or a failed poll gives false. A stall of 0
        // returns at once.
        return ready == 0;
    }
}

bool TestHttpServer::stopping() const
{
    pollfd stop{m_stopPipe[0], POLLIN, 0};
    return ::poll(&stop, 1, 0) > 0;
}

void TestHttpServer::acceptLoop()
{
    // Also ends after an hour without a connection.
    while (waitReadable(m_listener, std::chrono::hours(1))) {
        const int connection = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            continue;
        const std::lock_guard lock(m_mutex);
        // The thread owns the connection and closes it however serve() returns. Finished threads
        // stay in the list until the destructor joins them.
        m_connections.emplace_back([this, connection] {
            serve(connection);
            ::close(connection);
        });
    }
}

void TestHttpServer::serve(int connection)
{
    std::string request;
    // Only the head is read, up to its blank line. A request dropped in this loop leaves neither a
    // path nor an ending.
    while (request.find("\r\n\r\n") == std::string::npos) {
        if (request.size() > LargestRequest || !waitReadable(connection, RequestWait))
            return;
        char buffer[1024];
        const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
        if (got <= 0)
            return;
        request.append(buffer, size_t(got));
    }
    // "GET /path HTTP/1.1"
    const size_t pathStart = request.find(' ') + 1;
    // For "GET /a.png HTTP/1.1" the path starts at 4 and the next space is at 10, so 6 characters
    // are taken.
    const std::string path = request.substr(pathStart, request.find(' ', pathStart) - pathStart);
    {
        const std::lock_guard lock(m_mutex);
        m_paths.push_back(path);
    }
    m_changed.notify_all();
    const Ending ending = respond(connection, m_route(path));
    {
        const std::lock_guard lock(m_mutex);
        // Recorded before the connection closes, so waitForEnding() can return before the client
        // sees the close.
        m_endings.emplace_back(path, ending);
    }
    m_changed.notify_all();
}

Ending TestHttpServer::respond(int connection, const Response& response) const
{
    if (!stallUnlessEnded(connection, response.stall))
        return stopping() ? Ending::Stopped : Ending::ClientGone;
    std::string head = "HTTP/1.1 " + std::to_string(response.status) + " " + reasonOf(response.status) + "\r\n";
    for (const auto& [name, value] : response.headers)
        head += name + ": " + value + "\r\n";
    if (response.length == Response::Length::Declared)
        head += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";
    if (!sendAll(connection, head))
        return Ending::ClientGone;
    for (size_t at = 0; at < response.body.size(); at += StreamChunk) {
        // Checked between chunks, so a stop cuts a long body short: 10000 bytes go out as 4096,
        // 4096 and 1808.
        if (stopping())
            return Ending::Stopped;
        if (!sendAll(connection, std::string_view(response.body).substr(at, StreamChunk)))
            return Ending::ClientGone;
    }
    return Ending::Sent;
}

uint16_t unusedPort()
{
    // Stays 0 when no socket could be bound.
    uint16_t port = 0;
    const int fd = boundSocket(port);
    if (fd >= 0)
        ::close(fd);
    return port;
}

} // namespace stacklet::downloadtest
