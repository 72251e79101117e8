// Reads of files: plain paths against a base folder or URL, file URLs, and
// the files that are refused.

#include "DownloadTesting.h"
#include "support/TestHttpServer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace stacklet::downloadtest {
namespace {

using ::testing::Contains;

constexpr int64_t SmallLimit = 4096;
// A name that needs percent-encoding in a URL: a blank and a two-byte character.
const std::string OddName = "sub dir/\xC3\xA4 b.png";

// Replaces a file that exists already, and an empty vector gives an empty file, which the
// sixteen-mebibyte test then stretches to size. Binary mode keeps the bytes as they are.
void writeFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Gives each test a fresh folder with good pictures, files on either side of the size limit, a
// directory and a named pipe, and removes it afterwards.
class LocalDownloads : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "stacklet-download-XXXXXX").string();
        // mkdtemp() replaces the X's in place, so it needs a writable string; afterwards `pattern`
        // holds the real path.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        writeFile(m_folder + "/icon.png", samplePng());
        std::filesystem::create_directory(m_folder + "/sub dir");
        writeFile(m_folder + "/" + OddName, samplePng());
        // 4097 bytes, one too many, while limit.png below has exactly 4096: together they pin the
        // limit as inclusive.
        writeFile(m_folder + "/big.png", std::vector<uint8_t>(SmallLimit + 1, 'x'));
        writeFile(m_folder + "/limit.png", std::vector<uint8_t>(SmallLimit, 'x'));
        std::filesystem::create_directory(m_folder + "/folder");
        ASSERT_EQ(::mkfifo((m_folder + "/pipe").c_str(), 0600), 0);
    }
    void TearDown() override
    {
        std::error_code ignored;
        // The overload with an error code reports a failed removal there instead of throwing out
        // of TearDown.
        std::filesystem::remove_all(m_folder, ignored);
    }

    // The completion of `target` read with `base` as the base address.
    DownloadCompletion read(const std::string& base, const std::string& target)
    {
        // The base address stays set on the downloader until it is replaced, so each read sets its
        // own.
        m_downloader.setBaseAddress(base);
        return fetch(m_downloader, target);
    }

    // ASSERT_TRUE in a helper returns from the helper only, so a test goes on with its next read
    // after a failure here.
    void expectPng(const DownloadCompletion& completion)
    {
        ASSERT_TRUE(completion.bytes.ok()) << describe(completion);
        EXPECT_EQ(completion.bytes.value(), samplePng());
    }

    void expectError(const DownloadCompletion& completion, const std::string& error)
    {
        ASSERT_FALSE(completion.bytes.ok()) << describe(completion);
        EXPECT_EQ(completion.bytes.error(), error);
    }

    std::string m_folder;
    // The limits are passed to the constructor, so a lambda called on the spot builds them inside
    // the member initializer.
    Downloader m_downloader{{}, [] {
                                DownloadLimits limits;
                                limits.maxBytes = SmallLimit;
                                return limits;
                            }()};
};

// The base folder works with or without a closing slash, and an absolute target ignores the base,
// even one that does not exist.
TEST_F(LocalDownloads, APlainPathIsTakenAgainstTheBaseFolder)
{
    expectPng(read(m_folder, "icon.png"));
    expectPng(read(m_folder + "/", OddName));
    expectPng(read("/no/such/base", m_folder + "/icon.png"));
}

// The target is a plain path with its blank and non-ASCII character unescaped, while the base is a
// URL and so percent-encoded. In the last line "../" climbs out of "sub dir" to the icon in the
// folder above.
TEST_F(LocalDownloads, APlainPathIsTakenAgainstABaseFileUrl)
{
    expectPng(read("file://" + m_folder + "/", "icon.png"));
    expectPng(read("file://" + m_folder + "/", OddName));
    expectPng(read("file://" + m_folder + "/sub%20dir/", "../icon.png"));
}

// Covers a URL without a host, one with "localhost", and an upper-case scheme with an encoded
// path. %C3%A4 stands for the two bytes that OddName holds as \xC3\xA4.
TEST_F(LocalDownloads, AFileUrlIsReadAsItStands)
{
    expectPng(read("", "file://" + m_folder + "/icon.png"));
    expectPng(read("", "file://localhost" + m_folder + "/icon.png"));
    expectPng(read("", "FILE://" + m_folder + "/sub%20dir/%C3%A4%20b.png"));
}

TEST_F(LocalDownloads, AFileUpToTheLimitIsRead)
{
    const DownloadCompletion completion = read(m_folder, "limit.png");
    ASSERT_TRUE(completion.bytes.ok()) << describe(completion);
    EXPECT_EQ(completion.bytes.value().size(), size_t(SmallLimit));
}

// The error begins with the joined path for a plain target, but with the URL as it was given for a
// file URL.
TEST_F(LocalDownloads, FilesThatCannotBeReadFailWithTheCause)
{
    expectError(read(m_folder, "missing.png"), m_folder + "/missing.png: cannot open (No such file or directory)");
    expectError(read(m_folder, "folder"), m_folder + "/folder: not a regular file");
    // A pipe with no writer would block a plain read for ever.
    expectError(read(m_folder, "pipe"), m_folder + "/pipe: not a regular file");
    expectError(read(m_folder, "big.png"), m_folder + "/big.png: over the 4096-byte limit");
    const std::string url = "file://" + m_folder + "/big.png";
    expectError(read("", url), url + ": over the 4096-byte limit");
}

TEST_F(LocalDownloads, TheDefaultLimitIsSixteenMebibytes)
{
    // Sparse, so that it costs no disk; refused on its size alone.
    const std::string path = m_folder + "/sixteen.png";
    writeFile(path, {});
    // 16 << 20 is 16777216 bytes, exactly the limit, and must be read whole; the second truncate
    // adds one byte and must tip it over.
    ASSERT_EQ(::truncate(path.c_str(), off_t(16) << 20), 0);
    Downloader downloader;
    const DownloadCompletion exact = fetch(downloader, path);
    ASSERT_TRUE(exact.bytes.ok()) << describe(exact);
    EXPECT_EQ(exact.bytes.value().size(), size_t(16) << 20);
    ASSERT_EQ(::truncate(path.c_str(), (off_t(16) << 20) + 1), 0);
    expectError(fetch(downloader, path), path + ": over the 16 MiB limit");
}

// In a URL "#" would begin a fragment and "?" a query, so both have to be escaped to stay part of
// the name: "a b#c?.png" becomes "a%20b%23c%3F.png". The server has no such page; the 404 is
// expected, and the address asked for is what counts.
TEST_F(LocalDownloads, APlainPathIsTakenAgainstABaseHttpUrlPercentEncoded)
{
    TestHttpServer server([](const std::string& path) {
        if (path == "/forms/icon.png") {
            const std::vector<uint8_t> png = samplePng();
            return Response{200, {}, std::string(png.begin(), png.end())};
        }
        return Response{404, {}, ""};
    });
    ASSERT_TRUE(server.listening());
    expectPng(read(server.url("/forms/"), "icon.png"));
    const DownloadCompletion odd = read(server.url("/forms/"), "a b#c?.png");
    expectError(odd, server.url("/forms/a%20b%23c%3F.png") + ": HTTP 404");
    // Contains rather than an exact list, because the icon was requested from the same server
    // before.
    EXPECT_THAT(server.requestedPaths(), Contains("/forms/a%20b%23c%3F.png"));
}

} // namespace
} // namespace stacklet::downloadtest
