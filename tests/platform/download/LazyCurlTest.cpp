// libcurl is opened by the first read of a URL, never by loading the library
// or by reads of files: each case runs in a fresh process (gtest's threadsafe
// death-test style runs the binary again for that case alone), since any
// earlier case may have opened it.

#include "DownloadTesting.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace stacklet::downloadtest {
namespace {

bool curlIsOpen()
{
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_NOLOAD);
    if (library != nullptr)
        dlclose(library);
    return library != nullptr;
}

class LazyCurl : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(LazyCurl, AFileReadLeavesItClosedAndAUrlReadOpensIt)
{
    EXPECT_EXIT(
        {
            const std::string path = (std::filesystem::temp_directory_path() / "stacklet-lazy-curl.png").string();
            std::ofstream(path, std::ios::binary) << "PNG";
            bool fine = !curlIsOpen();
            {
                Downloader downloader;
                fine = fine && !curlIsOpen();
                fine = fine && fetch(downloader, path).bytes.ok() && !curlIsOpen();
                // Nothing listens there: the read fails, but only after libcurl tried.
                fine = fine && !fetch(downloader, "http://127.0.0.1:1/icon.png").bytes.ok() && curlIsOpen();
            }
            std::filesystem::remove(path);
            std::exit(fine ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace stacklet::downloadtest
