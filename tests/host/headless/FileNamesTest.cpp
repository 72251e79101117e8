// The default extension of a file-open box, as both containers complete a chosen name.

#include "host/common/FileNames.h"

#include <gtest/gtest.h>

namespace stacklet::testing {
namespace {

TEST(FileNames, ANameWithoutExtensionGetsTheDefault)
{
    struct Case {
        std::string name;
        std::string defaultExt;
        std::string expected;
    };
    const Case cases[] = {
        {"tri", "bmp", "tri.bmp"},
        {"pictures/tri", ".bmp", "pictures/tri.bmp"},
        {"tri.png", "bmp", "tri.png"},
        {"pictures.d/tri", "bmp", "pictures.d/tri.bmp"},
        {"pictures/.hidden", "bmp", "pictures/.hidden"},
        {"tri", "", "tri"},
        {"pictures/", "bmp", "pictures/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(withDefaultExtension(c.name, c.defaultExt), c.expected) << c.name << " with " << c.defaultExt;
}

} // namespace
} // namespace stacklet::testing
