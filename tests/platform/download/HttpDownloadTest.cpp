// Downloads from a local test server: what each kind of answer completes
// with, the limits, the order of completions, the wake-up and shutdown.

#include "DownloadTesting.h"
#include "support/TestHttpServer.h"

#include "stacklet/platform/Picture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <string>

namespace stacklet::downloadtest {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using namespace std::chrono_literals;

// The sample PNG has to stay below this for the success cases, and the expected error texts spell
// the number out as "4096-byte".
constexpr int64_t SmallLimit = 4096;
const std::string NotAPicture = "hello, this is not a picture";

// The test server's handler: the path alone picks the answer, so a test chooses a behaviour by
// choosing a URL. Any path not listed gets a 404.
Response route(const std::string& path)
{
    if (path == "/icon.png") {
        const std::vector<uint8_t> png = samplePng();
        return {200, {{"Content-Type", "image/png"}}, std::string(png.begin(), png.end())};
    }
    // Ten seconds is far beyond the 200 ms and 300 ms timeouts set below, so a transfer of this
    // path ends by timing out or by being abandoned, not with its body.
    if (path == "/slow.png")
        return {200, {}, "late", Response::Length::Declared, 10s};
    // This route and the next send the same 409600 bytes, a hundred times the limit, and differ
    // only in whether the length is declared. The limit has to hold in both cases, with the same
    // error text.
    if (path == "/huge.png")
        return {200, {}, std::string(100 * SmallLimit, 'x'), Response::Length::Streamed};
    if (path == "/huge-declared.png")
        return {200, {}, std::string(100 * SmallLimit, 'x'), Response::Length::Declared};
    // An HTTP answer that points at a local file; the case table expects the redirect to be
    // refused for its scheme.
    if (path == "/to-file")
        return {302, {{"Location", "file:///etc/passwd"}}, ""};
    if (path.rfind("/hop/", 0) == 0) {
        // The number after "/hop/" is how many redirects are still to come: /hop/2 leads to
        // /hop/1, then /hop/0, which answers with the picture itself. It must be a number, since
        // std::stoi throws otherwise.
        const int left = std::stoi(path.substr(5));
        return left > 0 ? Response{302, {{"Location", "/hop/" + std::to_string(left - 1)}}, ""} : route("/icon.png");
    }
    if (path == "/text")
        return {200, {{"Content-Type", "text/plain"}}, NotAPicture};
    return {404, {}, "no such page"};
}

// Two redirects put the boundary between /hop/2, which still arrives, and /hop/3, which fails.
DownloadLimits smallLimits()
{
    DownloadLimits limits;
    limits.maxBytes = SmallLimit;
    limits.maxRedirects = 2;
    return limits;
}

// The order of the members matters. The downloader's callback uses m_wakes, so m_wakes is declared
// first and destroyed last; the downloader's destructor joins its worker before the counter and
// the server go away.
class HttpDownloads : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running against a server that is not there.
    void SetUp() override { ASSERT_TRUE(m_server.listening()); }

    TestHttpServer m_server{route};
    WakeCounter m_wakes;
    Downloader m_downloader{[this] { m_wakes(); }, smallLimits()};
};

// One row of the table below. `name` becomes part of the test's name, so it must be unique and
// made of letters, digits or underscores.
struct HttpCase {
    const char* name;
    const char* path;
    const char* error; // what follows "URL: ", or empty when the PNG arrives
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name instead of the raw
// bytes of the struct.
void PrintTo(const HttpCase& c, std::ostream* os)
{
    *os << c.name;
}

class HttpAnswers : public HttpDownloads, public ::testing::WithParamInterface<HttpCase> {};

// Follows one transfer through its whole life: pending after the start, completed once under its
// property name, no longer pending when taken, and announced by a wake-up.
TEST_P(HttpAnswers, CompleteOnceWithTheBytesOrTheCause)
{
    const HttpCase& c = GetParam();
    const std::string url = m_server.url(c.path);
    ASSERT_TRUE(m_downloader.start(url, "23").ok());
    EXPECT_EQ(m_downloader.pending(), 1u);
    const std::vector<DownloadCompletion> arrived = waitForCompletions(m_downloader, 1);
    ASSERT_EQ(arrived.size(), 1u) << url;
    const DownloadCompletion& completion = arrived.front();
    EXPECT_EQ(completion.propertyName, "23");
    if (*c.error == '\0') {
        ASSERT_TRUE(completion.bytes.ok()) << describe(completion);
        EXPECT_EQ(completion.bytes.value(), samplePng());
    } else {
        ASSERT_FALSE(completion.bytes.ok()) << describe(completion);
        // The message names the URL that was started, also when the failure came later in a chain
        // of redirects: /hop/3 is reported under /hop/3.
        EXPECT_EQ(completion.bytes.error(), url + ": " + c.error);
    }
    EXPECT_EQ(m_downloader.pending(), 0u);
    EXPECT_TRUE(m_wakes.waitFor(1));
    // Exactly one completion: nothing more is pending, so the wait returns at once.
    m_downloader.waitForCompletion(1ms);
    EXPECT_TRUE(m_downloader.takeCompleted().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Routes, HttpAnswers,
    ::testing::Values(HttpCase{"Picture", "/icon.png", ""}, HttpCase{"NotFound", "/missing.png", "HTTP 404"},
                      HttpCase{"StreamedBodyOverTheLimit", "/huge.png", "over the 4096-byte limit"},
                      HttpCase{"DeclaredBodyOverTheLimit", "/huge-declared.png", "over the 4096-byte limit"},
                      HttpCase{"RedirectToAFile", "/to-file", "redirect to a refused scheme"},
                      HttpCase{"RedirectsWithinTheLimit", "/hop/2", ""},
                      HttpCase{"TooManyRedirects", "/hop/3", "more than 2 redirects"}),
    [](const auto& info) { return std::string(info.param.name); });

// Download and decoding are separate steps: the downloader delivers any body that arrives, and
// only loadPictureFromBytes() rejects it, with the name it was given at the head of its error.
TEST_F(HttpDownloads, ABodyThatIsNotAPictureArrivesAndFailsToDecode)
{
    const std::string url = m_server.url("/text");
    const DownloadCompletion completion = fetch(m_downloader, url);
    ASSERT_TRUE(completion.bytes.ok()) << describe(completion);
    EXPECT_EQ(std::string(completion.bytes.value().begin(), completion.bytes.value().end()), NotAPicture);
    const Result<Picture> picture = loadPictureFromBytes(completion.bytes.value(), url);
    ASSERT_FALSE(picture.ok());
    EXPECT_THAT(picture.error(), HasSubstr(url + ": not a picture"));
}

TEST_F(HttpDownloads, APictureArrivesWholeAndDecodes)
{
    const DownloadCompletion completion = fetch(m_downloader, m_server.url("/icon.png"));
    ASSERT_TRUE(completion.bytes.ok()) << describe(completion);
    const Result<Picture> picture = loadPictureFromBytes(completion.bytes.value(), "icon");
    ASSERT_TRUE(picture.ok()) << picture.error();
    // These are the pixels samplePng() encoded, so the comparison covers the whole way from
    // encoder through server and downloader to decoder.
    EXPECT_EQ(picture.value().object()->decodedImage().value().pixels,
              (std::vector<Pixel>{0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF}));
}

TEST_F(HttpDownloads, AnUnreachablePortFailsToConnect)
{
    // Nothing is expected to listen on this port, so the connection itself fails and no HTTP
    // status is involved.
    const std::string url = "http://127.0.0.1:" + std::to_string(unusedPort()) + "/x.png";
    const DownloadCompletion completion = fetch(m_downloader, url);
    ASSERT_FALSE(completion.bytes.ok()) << describe(completion);
    EXPECT_EQ(completion.bytes.error(), url + ": could not connect");
}

TEST_F(HttpDownloads, RedirectsAreFollowedHopByHop)
{
    const DownloadCompletion completion = fetch(m_downloader, m_server.url("/hop/2"));
    ASSERT_TRUE(completion.bytes.ok()) << describe(completion);
    // ElementsAre demands exactly these requests in this order: the first one and two redirects,
    // with no repeats.
    EXPECT_THAT(m_server.requestedPaths(), ElementsAre("/hop/2", "/hop/1", "/hop/0"));
}

TEST(HttpTimeouts, AServerThatSendsNothingTimesOut)
{
    TestHttpServer server(route);
    ASSERT_TRUE(server.listening());
    DownloadLimits limits;
    limits.totalTimeout = 200ms;
    // No wake callback is given; fetch() polls, so it needs none. Only the total timeout differs
    // from the default limits.
    Downloader downloader({}, limits);
    const std::string url = server.url("/slow.png");
    const DownloadCompletion completion = fetch(downloader, url);
    ASSERT_FALSE(completion.bytes.ok()) << describe(completion);
    EXPECT_EQ(completion.bytes.error(), url + ": timed out");
}

// The slow transfer starts first but can finish only by its 300 ms timeout, while the picture is
// answered at once. So "12" has to come before "11", which an order by start would get wrong.
TEST(HttpOrder, CompletionsComeInTheOrderTheyFinished)
{
    TestHttpServer server(route);
    ASSERT_TRUE(server.listening());
    DownloadLimits limits;
    limits.totalTimeout = 300ms;
    Downloader downloader({}, limits);
    ASSERT_TRUE(downloader.start(server.url("/slow.png"), "11").ok());
    ASSERT_TRUE(downloader.start(server.url("/icon.png"), "12").ok());
    EXPECT_EQ(downloader.pending(), 2u);
    const std::vector<DownloadCompletion> arrived = waitForCompletions(downloader, 2);
    ASSERT_EQ(arrived.size(), 2u);
    EXPECT_EQ(describe(arrived[0]), "12: " + std::to_string(samplePng().size()) + " bytes");
    EXPECT_EQ(describe(arrived[1]), "11: " + server.url("/slow.png") + ": timed out");
    EXPECT_EQ(downloader.pending(), 0u);
}

TEST(HttpWake, TheWakeCallbackMayAskWhatIsPending)
{
    TestHttpServer server(route);
    ASSERT_TRUE(server.listening());
    Downloader* self = nullptr;
    WakeCounter wakes;
    // 99 is a value no correct run stores, so a callback that never ran cannot pass for one that
    // saw 0 or 1.
    std::atomic<size_t> pendingSeen{99};
    // pending() takes the downloader's lock: this would deadlock if the
    // callback were called with it held.
    Downloader downloader(
        [&] {
            pendingSeen = self->pending();
            wakes();
        },
        smallLimits());
    // Must be set before start(): the callback follows this pointer once a transfer completes.
    self = &downloader;
    ASSERT_TRUE(downloader.start(server.url("/icon.png"), "11").ok());
    ASSERT_TRUE(wakes.waitFor(1));
    EXPECT_EQ(pendingSeen.load(), 1u); // ready, not yet taken
    const std::vector<DownloadCompletion> arrived = downloader.takeCompleted();
    ASSERT_EQ(arrived.size(), 1u);
    EXPECT_TRUE(arrived.front().bytes.ok()) << describe(arrived.front());
    // One transfer gives one wake-up, and taking its completion adds no second one.
    EXPECT_EQ(wakes.count(), 1);
}

TEST(HttpShutdown, DestroyingTheDownloaderAbandonsRunningTransfers)
{
    TestHttpServer server(route);
    ASSERT_TRUE(server.listening());
    // Declared outside the inner block so that it outlives the downloader and can still be read
    // after the destructor has run.
    WakeCounter wakes;
    {
        Downloader downloader([&] { wakes(); });
        for (const char* name : {"11", "12", "13"})
            ASSERT_TRUE(downloader.start(server.url("/slow.png"), name).ok());
        // All three are still running when the block ends, so the destructor has to give up on
        // them rather than wait for their answers.
        EXPECT_EQ(downloader.pending(), 3u);
    }
    // The worker has been joined: no call can come any more.
    EXPECT_EQ(wakes.count(), 0);
}

} // namespace
} // namespace stacklet::downloadtest
