// The public headless host as a program outside this tree uses it: linked
// to libstacklet-headless.so alone, through <stacklet/HeadlessHost.h>.

#include "stacklet/Form.h"
#include "stacklet/HeadlessHost.h"
#include "stacklet/StateDump.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace stacklet {
namespace {

// Checks the host's public surface from the caller's side: forms go in and out through files,
// pixels come back through views, and notices and item clicks arrive by callback. Each test gets a
// fresh host with a control already in it, plus a scratch folder of its own that is deleted
// afterwards. Round trips copy what they need before replacing the control, then compare it with
// what the saved file brings back. The example forms are read in place, and saves go to the
// scratch folder.
const std::string Organizer = std::string(STACKLET_EXAMPLES_DIR) + "/forms/organizer.json";

class Host : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The line arrives as a view, so it is copied into a string to be kept. Anything said
        // while the host was constructed came before this and is not collected.
        host.setOnNotice([this](std::string_view line) { notices.emplace_back(line); });
        // Process id and test name together keep tests running in parallel out of each other's
        // files.
        folder = std::filesystem::temp_directory_path() /
                 ("headless-host-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string file(const std::string& name) const { return (folder / name).string(); }

    // A form file's text as the form writer gives it, name and size included.
    static std::string formText(const std::string& path)
    {
        // A form that cannot be read is recorded as a failure and gives an empty string, so the
        // calling test carries on.
        Result<Form> form = readForm(path);
        EXPECT_TRUE(form.ok()) << (form.ok() ? "" : form.error());
        return form.ok() ? formatForm(form.value()) : std::string();
    }

    static std::string bytesOf(const std::string& path)
    {
        std::ifstream file(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), {}};
    }

    static std::vector<uint32_t> pixelsOf(const PixelView& view)
    {
        // Copies row by row into a vector of its own, so the pixels can still be compared after
        // the control is changed or replaced.
        std::vector<uint32_t> out;
        for (int32_t y = 0; y < view.height(); ++y)
            out.insert(out.end(), view.row(y).begin(), view.row(y).end());
        return out;
    }

    HeadlessHost host;
    std::vector<std::string> notices;
    std::filesystem::path folder;
};

TEST_F(Host, ANewHostShowsANewControlAtTheDesignersSize)
{
    const ShownPixels shown = host.control().shownPixels();
    EXPECT_EQ(shown.menu.width(), HeadlessHost::NewWidth);
    EXPECT_EQ(shown.menu.height(), HeadlessHost::NewHeight);
    EXPECT_EQ(host.control().menuView().groups.at(0).caption, "Menu1");
    // The mask drops the top byte, leaving only the colour to compare.
    EXPECT_EQ(shown.menu.pixel(60, 9) & 0xFFFFFF, 0xC0C0C0u) << "the header face";
    EXPECT_EQ(shown.menu.pixel(2, 100) & 0xFFFFFF, 0x808080u) << "the item area";
}

TEST_F(Host, TheStateDumpReadsTheModelThroughTheSharedLibrary)
{
    host.control().setMenuCaption("Mail");
    const Result<std::string> dump = stateDump(host.control());
    ASSERT_TRUE(dump.ok()) << dump.error();
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test.
    EXPECT_EQ(dump.value().rfind(R"({"control":{"MenusMax":1,"MenuCur":1,"MenuStartup":1,"MenuCaption":"Mail",)", 0), 0u)
        << dump.value();
    const std::string surface = R"("surface":{"width":)" + std::to_string(HeadlessHost::NewWidth) +
                                R"(,"height":)" + std::to_string(HeadlessHost::NewHeight) + "}";
    EXPECT_NE(dump.value().find(surface), std::string::npos) << dump.value();
    EXPECT_NE(dump.value().find(R"("groups":[{"Index":1,"Caption":"Mail",)"), std::string::npos) << dump.value();
}

TEST_F(Host, AFormSavedKeepsEveryPictureAndReadsBackToTheSamePixels)
{
    ASSERT_TRUE(host.loadForm(Organizer).ok());
    EXPECT_TRUE(host.formWarnings().empty());
    const std::vector<uint32_t> loaded = pixelsOf(host.control().shownPixels().menu);
    EXPECT_EQ(host.control().shownPixels().menu.width(), 160) << "the form's size";
    ASSERT_TRUE(host.saveForm(file("saved.json")).ok());
    EXPECT_EQ(formText(file("saved.json")), formText(Organizer)) << "every entry, every picture's bytes";

    // A new control in between means the pixels compared next must come from the saved file, not
    // from the earlier load.
    host.newControl();
    ASSERT_TRUE(host.loadForm(file("saved.json")).ok());
    EXPECT_EQ(pixelsOf(host.control().shownPixels().menu), loaded);
}

// The example forms were written by the `stacklet` command before the
// control's properties became one table: a control read from one writes it
// again byte for byte.
TEST_F(Host, TheExampleFormsAreWrittenAgainByteForByte)
{
    for (const char* name : {"organizer.json", "projects.json"}) {
        SCOPED_TRACE(name);
        const std::string original = std::string(STACKLET_EXAMPLES_DIR) + "/forms/" + name;
        ASSERT_TRUE(host.loadForm(original).ok());
        ASSERT_TRUE(host.saveForm(file(name)).ok());
        // Compares raw bytes, because parsing both files would hide differences in spacing or
        // order.
        EXPECT_EQ(bytesOf(file(name)), bytesOf(original));
    }
}

TEST_F(Host, AFormThatCannotBeReadLeavesTheControlAsItWas)
{
    host.control().setMenuCaption("Kept");
    std::ofstream(file("broken.json")) << "{\"format\": \"stacklet-form\", \"version\": 1,\n \"controls\": [}";
    struct Case {
        std::string path;
        std::string named;
    };
    const Case cases[] = {
        {file("missing.json"), "missing.json"},
        {file("broken.json"), "broken.json:2:"},
    };
    for (const Case& c : cases) {
        const Status loaded = host.loadForm(c.path);
        ASSERT_FALSE(loaded.ok()) << c.path;
        EXPECT_NE(loaded.error().find(c.named), std::string::npos) << loaded.error();
        // The caption set at the start is the marker: a load that failed after replacing the
        // control would have lost it.
        EXPECT_EQ(host.control().MenuCaption(), "Kept");
    }
}

TEST_F(Host, AFailedSaveReportsTheFileAndLeavesTheOldOneWhole)
{
    ASSERT_TRUE(host.saveForm(file("menu.json")).ok());
    const std::string before = formText(file("menu.json"));
    const Status saved = host.saveForm(file("no-such-folder/menu.json"));
    ASSERT_FALSE(saved.ok());
    EXPECT_NE(saved.error().find("no-such-folder/menu.json"), std::string::npos) << saved.error();
    // Makes the control differ from the saved file, so a failed save that touched the old file
    // would show in the last comparison.
    host.control().setMenuCaption("Changed");
    std::filesystem::create_directory(file("menu.json.dir"));
    EXPECT_FALSE(host.saveForm(file("menu.json.dir")).ok()) << "a folder is no form file";
    EXPECT_EQ(formText(file("menu.json")), before);
}

TEST_F(Host, ThePngIsWhatTheControlShows)
{
    host.setDeviceScale(2);
    ASSERT_TRUE(host.writePng(file("menu.png")).ok());
    std::ifstream png(file("menu.png"), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(png), {}};
    // The header's width is at bytes 16 to 19 and its height at 20 to 23, so fewer than 24 bytes
    // could not be read below.
    ASSERT_GT(bytes.size(), 24u);
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
    // The IHDR chunk's width and height, big-endian: device pixels.
    auto word = [&](size_t at) {
        // Going through uint8_t first stops a byte of 0x80 or more from being sign-extended into
        // the higher bits.
        return uint32_t(uint8_t(bytes[at])) << 24 | uint32_t(uint8_t(bytes[at + 1])) << 16 |
               uint32_t(uint8_t(bytes[at + 2])) << 8 | uint32_t(uint8_t(bytes[at + 3]));
    };
    // At scale 2, 240 × 600 device pixels are 120 × 300 logical ones.
    EXPECT_EQ(word(16), 240u);
    EXPECT_EQ(word(20), 600u);
}

TEST_F(Host, ClicksReachTheProgramInLogicalPixelsAtEveryScale)
{
    std::vector<std::pair<int32_t, int32_t>> clicked;
    host.setOnItemClick([&](int32_t group, int32_t item) { clicked.emplace_back(group, item); });
    host.control().setMenusMax(2);
    host.control().setMenuItemsMax(3);
    for (const int32_t scale : {1, 3}) {
        host.setDeviceScale(scale);
        // Read again at each scale. The same logical point must hit item 3 both times, with no
        // scaling by the caller.
        const Rect third = host.control().menuView().groups.at(0).items.at(2).hitRect;
        host.click(third.left + 2, third.top + 2);
    }
    // Reported numbers count from 1 while the view's lists count from 0, so items.at(2) is
    // reported as item 3.
    EXPECT_EQ(clicked, (std::vector<std::pair<int32_t, int32_t>>{{1, 3}, {1, 3}}));
    // A press on the bottom header, then its release, makes its group current.
    const Rect header = host.control().menuView().groups.at(1).headerRect;
    host.mouse(MouseAction::Press, MouseButton::Left, header.left + 5, header.top + 5);
    host.mouse(MouseAction::Release, MouseButton::Left, header.left + 5, header.top + 5);
    EXPECT_EQ(host.control().MenuCur(), 2);
    // Both presses of a double click on the top header switch back to group 1, and nothing is clicked.
    host.doubleClick(5, 5);
    EXPECT_EQ(host.control().MenuCur(), 1);
    // Still the two item clicks from the loop: header presses add none.
    EXPECT_EQ(clicked.size(), 2u);
}

TEST_F(Host, TheProgramHearsWhatTheControlTellsItsContainer)
{
    notices.clear();
    // A value out of range still returns Ok; the refusal is heard only as the beep and the
    // message.
    ASSERT_EQ(putProperty(host.dispatch(), "MenusMax", Variant(int32_t{7})), DispStatus::Ok);
    EXPECT_EQ(notices, (std::vector<std::string>{"beep", "msgbox \"MenusMax must be between 0 and 6\""}));
    notices.clear();
    host.control().setMenuStartup(1);
    // A new control's startup group is already 1, so setting an equal value is reported too.
    EXPECT_EQ(notices, (std::vector<std::string>{"changed MenuStartup"}));
    // Each refused size has one bad side, so neither a zero width nor too great a height can pass
    // on the strength of the other.
    EXPECT_FALSE(host.size(0, 300).ok());
    EXPECT_FALSE(host.size(120, 8193).ok());
    EXPECT_EQ(host.control().shownPixels().menu.width(), HeadlessHost::NewWidth) << "refused sizes change nothing";
    ASSERT_TRUE(host.size(90, 200).ok());
    EXPECT_EQ(host.control().shownPixels().menu.height(), 200);
}

} // namespace
} // namespace stacklet
