// Targets refused when the read starts: no completion follows and the wake
// callback is not called.

#include "DownloadTesting.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>

namespace stacklet::downloadtest {
namespace {

using ::testing::StartsWith;

// One target that start must refuse. The name also becomes part of the test's name, so it has to
// be unique and made of letters and digits.
struct RefusedCase {
    const char* name;
    std::string target;
    std::string error; // the whole message, or its start when it ends in "("
};

// GoogleTest finds this overload by argument type and prints the name in place of the raw
// parameter, whose strings may hold a NUL.
void PrintTo(const RefusedCase& c, std::ostream* os)
{
    *os << c.name;
}

class RefusedTargets : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedTargets, FailAtOnceWithNoCompletion)
{
    const RefusedCase& c = GetParam();
    // Atomic, so that a wake from another thread would be counted without a data race.
    std::atomic<int> wakes{0};
    Downloader downloader([&] { ++wakes; });
    downloader.setBaseAddress("http://127.0.0.1:1/forms/");
    const Status started = downloader.start(c.target, "11");
    ASSERT_FALSE(started.ok()) << c.target;
    // For these cases the detail inside the parentheses is left open. The NUL case ends in a
    // closing one and is compared in full.
    if (c.error.ends_with("("))
        EXPECT_THAT(started.error(), StartsWith(c.error));
    else
        EXPECT_EQ(started.error(), c.error);
    EXPECT_EQ(downloader.pending(), 0u);
    // Gives a completion posted by mistake a moment to arrive before the list and the wake counter
    // are checked.
    downloader.waitForCompletion(std::chrono::milliseconds(1));
    EXPECT_TRUE(downloader.takeCompleted().empty());
    EXPECT_EQ(wakes.load(), 0);
}

// The explicit length 7 carries the NUL and the text after it into the string; from the bare
// literal it would end after the x. Port 99999 is above 65535, the highest there is.
INSTANTIATE_TEST_SUITE_P(
    Targets, RefusedTargets,
    ::testing::Values(
        RefusedCase{"Empty", "", "an empty address cannot be read"},
        RefusedCase{"Ftp", "ftp://127.0.0.1/x.png",
                    "ftp://127.0.0.1/x.png: the scheme \"ftp\" is not read (only http, https and file)"},
        RefusedCase{"Data", "data:image/png;base64,AAAA",
                    "data:image/png;base64,AAAA: the scheme \"data\" is not read (only http, https and file)"},
        RefusedCase{"NoHost", "http://", "http://: malformed address ("},
        RefusedCase{"BlankInHost", "http://127.0.0 .1/x.png", "http://127.0.0 .1/x.png: malformed address ("},
        RefusedCase{"BadPort", "http://127.0.0.1:99999/x.png", "http://127.0.0.1:99999/x.png: malformed address ("},
        RefusedCase{"FileOnAnotherHost", "file://elsewhere/x.png",
                    "file://elsewhere/x.png: malformed address ("},
        RefusedCase{"FileWithoutPath", "file:./", "file:./: the address names no file"},
        RefusedCase{"NulCharacter", std::string("x\0y.png", 7),
                    std::string("x\0y.png", 7) + ": malformed address (it holds a NUL character)"}),
    [](const auto& info) { return std::string(info.param.name); });

// A form's folder is the base of relative addresses; one holding a NUL would
// otherwise cut the joined path and read another file.
TEST(RefusedTargets, ABaseFolderHoldingNulRefusesRelativeTargets)
{
    Downloader downloader([] {});
    downloader.setBaseAddress(std::string("/tmp/forms\0/../etc", 19));
    // The target itself is well formed, so the refusal comes from the base alone, though the
    // message still opens with the target. As above, nothing is left pending.
    const Status started = downloader.start("icon.png", "11");
    ASSERT_FALSE(started.ok());
    EXPECT_EQ(started.error(), "icon.png: the base address holds a NUL character");
    EXPECT_EQ(downloader.pending(), 0u);
}

} // namespace
} // namespace stacklet::downloadtest
