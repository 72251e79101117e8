#include "platform/picture/PictureChecks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace stacklet::picturetest {
namespace {

// The fuzz targets start from the seeds under fuzz/corpus; a seed that no
// longer decodes would only explore the decoders' error paths.
TEST(FuzzSeeds, EverySeedDecodes)
{
    const char* source = std::getenv("STACKLET_SOURCE_DIR");
    if (!source)
        GTEST_SKIP() << "STACKLET_SOURCE_DIR is not set (ctest sets it)";
    int seeds = 0;
    for (const char* format : {"bmp", "ico", "png", "jpeg", "gif"}) {
        const std::filesystem::path dir = std::filesystem::path(source) / "fuzz" / "corpus" / format;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            const Result<Picture> picture = LoadPicture(entry.path().string());
            EXPECT_TRUE(picture.ok()) << picture.error();
            if (picture.ok()) {
                EXPECT_EQ(formatName(picture.value().object()->format()), format) << entry.path();
            }
            ++seeds;
        }
    }
    EXPECT_GE(seeds, 15) << "three or more seeds per format";
}

} // namespace
} // namespace stacklet::picturetest
