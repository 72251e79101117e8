// A web download whose server answers with arbitrary bytes. The transfer is
// the one the download worker runs, with its limits; only its socket is
// replaced: each connection libcurl opens (the first, and one per redirect)
// is one end of a local socket pair whose other end already holds the next
// response of the input and is shut for writing. Nothing resolves a name or
// leaves the process.
//
// The input is the responses one after the other, each ended by the
// separator below. The transfer gives the body within the size limit, or an
// error that names the address; it never crashes or hangs.

#include "FuzzCheck.h"

#include "platform/download/CurlTransfer.h"

#include <curl/curl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string_view>
#include <vector>

namespace stacklet::fuzz {
namespace {

constexpr std::string_view Separator{"\0\0\0\0", 4};
// A socket pair buffers this much without a reader; a larger answer would block the write.
constexpr size_t MaxInput = 64 * 1024;
constexpr std::string_view Address = "http://fuzz.test/picture.png";

// A small size limit, so that bodies over it are common.
const DownloadLimits Limits{1024, std::chrono::milliseconds(1000), std::chrono::milliseconds(2000), 2};

struct Server {
    std::vector<std::string_view> responses;
    size_t next{0};
    std::vector<int> serverEnds;

    ~Server()
    {
        for (const int fd : serverEnds)
            ::close(fd);
    }
};

curl_socket_t openSocket(void* self, curlsocktype, curl_sockaddr*)
{
    auto* server = static_cast<Server*>(self);
    int pair[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0)
        return CURL_SOCKET_BAD;
    const std::string_view response = server->next < server->responses.size() ? server->responses[server->next++] : "";
    for (size_t done = 0; done < response.size();) {
        const ssize_t wrote = ::write(pair[1], response.data() + done, response.size() - done);
        if (wrote <= 0)
            break;
        done += size_t(wrote);
    }
    ::shutdown(pair[1], SHUT_WR);
    server->serverEnds.push_back(pair[1]);
    return pair[0];
}

int alreadyConnected(void*, curl_socket_t, curlsocktype)
{
    return CURL_SOCKOPT_ALREADY_CONNECTED;
}

std::vector<std::string_view> splitResponses(std::string_view input)
{
    std::vector<std::string_view> responses;
    while (!input.empty()) {
        const size_t end = input.find(Separator);
        responses.push_back(input.substr(0, end));
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + Separator.size());
    }
    return responses;
}

void checkResponses(std::string_view input)
{
    Server server;
    server.responses = splitResponses(input);
    const Result<const download::CurlLibrary*> library = download::curlLibrary();
    require(library.ok(), "libcurl opens", library.ok() ? "" : library.error());
    Result<std::unique_ptr<download::CurlTransfer>> made = download::CurlTransfer::create(
        *library.value(), download::DownloadTarget{download::TargetKind::Web, std::string(Address), std::string(Address)},
        "11", Limits);
    require(made.ok(), "a transfer sets up", made.ok() ? "" : made.error());
    download::CurlTransfer& transfer = *made.value();
    CURL* curl = transfer.handle();
    // Every host and port goes to a numeric address, so no name is looked up;
    // the socket callbacks then stand in for the connection itself.
    curl_slist* connectTo = curl_slist_append(nullptr, "::127.0.0.1:");
    const bool set = curl_easy_setopt(curl, CURLOPT_CONNECT_TO, connectTo) == CURLE_OK &&
                     curl_easy_setopt(curl, CURLOPT_PROXY, "") == CURLE_OK &&
                     curl_easy_setopt(curl, CURLOPT_OPENSOCKETFUNCTION, &openSocket) == CURLE_OK &&
                     curl_easy_setopt(curl, CURLOPT_OPENSOCKETDATA, &server) == CURLE_OK &&
                     curl_easy_setopt(curl, CURLOPT_SOCKOPTFUNCTION, &alreadyConnected) == CURLE_OK;
    require(set, "the fake connection sets up");
    const CURLcode code = curl_easy_perform(curl);
    const Result<std::vector<uint8_t>> body = transfer.finish(code);
    curl_slist_free_all(connectTo);
    if (body) {
        require(code == CURLE_OK, "a body comes only from a finished transfer", curl_easy_strerror(code));
        require(int64_t(body.value().size()) <= Limits.maxBytes, "a body stays within the limit",
                std::to_string(body.value().size()));
        return;
    }
    require(body.error().starts_with(std::string(Address) + ": "), "a failure names the address", body.error());
}

} // namespace
} // namespace stacklet::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    curl_global_init(CURL_GLOBAL_DEFAULT);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > stacklet::fuzz::MaxInput)
        return 0;
    stacklet::fuzz::checkResponses(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
