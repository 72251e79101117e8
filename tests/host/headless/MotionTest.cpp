// What the headless container shows over time and what its keyboard does:
// paced and unpaced frames of a group switch, a recording read back from
// its animated PNG, and keys against the mouse gestures they stand for.

#include "control/StackletPrivate.h"
#include "host/common/ApngWriter.h"
#include "host/common/ControlView.h"
#include "host/headless/HeadlessContainer.h"
#include "model/Menus.h"
#include "support/ApngReader.h"

#include "support/SamePixels.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace stacklet {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;

using testsupport::samePixels;

// Drives in-process containers with mouse and key calls and checks what they show against a clock
// that moves only by the container's own waits and paced animations. The fixture lays out a
// control, optionally collects its frames into one shared list, and finds headers to press. Set-up
// comes before watching, so the list holds only frames of the gesture under test. Several tests
// run two containers side by side and expect the same end pixels from different routes.
struct Shown {
    Surface picture;
    // Time on the container's clock, not wall time, so tests can compare it exactly.
    microseconds at;
};

// A container hosting 4 groups of `items` items on 120 × 300, group 1
// current, with every frame it shows kept.
class Motion : public ::testing::Test {
protected:
    // Takes the host as a parameter because some tests build two alike and compare them.
    void build(HeadlessContainer& host, int items = 5)
    {
        host.newControl();
        host.size(120, 300);
        Stacklet& control = *host.control();
        control.setMenusMax(4);
        for (int32_t g = 1; g <= 4; ++g) {
            control.setMenuCur(g);
            // Captions run "Aroup" to "Droup" (g = 4 gives 'A' + 3), so each group has its own
            // first letter for the letter keys. The setters act on the current group, which is why
            // each group is made current first.
            control.setMenuCaption(std::string(1, char('A' + g - 1)) + "roup");
            control.setMenuItemsMax(items);
        }
        control.setMenuCur(1);
        host.paint();
    }
    // Call it after build, or the set-up's frames are counted too. Every watched host appends to
    // the same list.
    void watch(HeadlessContainer& host)
    {
        host.setFrameSink([this](const Surface& s, microseconds at) {
            // The sink only gets a reference, so the frame is copied to outlast the call.
            Surface copy = s;
            shown.push_back(Shown{std::move(copy), at});
        });
    }
    // Asks the control each time because headers move when the current group changes. The group
    // must have a header: the result is dereferenced unchecked.
    Point header(const HeadlessContainer& host, int32_t group)
    {
        const Rect r = *view::headerRect(*host.control(), group);
        return Point{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }

    std::vector<Shown> shown;
};

TEST_F(Motion, APacedSwitchShowsOneFramePerRefreshOverTheDurationAndEndsAsTheUnpacedOne)
{
    HeadlessContainer unpaced;
    build(unpaced);
    unpaced.mouse(MouseAction::Press, 1, 0, header(unpaced, 3));

    HeadlessContainer paced;
    build(paced);
    paced.setAnimationDuration(milliseconds(200));
    // Starts the press at 40 ms instead of zero, so the frame times prove they count from the
    // press.
    paced.wait(milliseconds(40));
    watch(paced);
    paced.mouse(MouseAction::Press, 1, 0, header(paced, 3));

    // 200 ms at 60 Hz: 12 frames, the last at 200 ms.
    ASSERT_EQ(shown.size(), 12u);
    // Multiplying before dividing keeps rounding from adding up: frame 0 is due at 40,000 + 16,666
    // = 56,666 µs and frame 11 at exactly 240,000.
    for (size_t i = 0; i < 12; ++i)
        EXPECT_EQ(shown[i].at.count(), 40'000 + 200'000 * int64_t(i + 1) / 12) << "frame " << i;
    EXPECT_EQ(paced.clock().count(), 240'000);
    EXPECT_TRUE(samePixels(shown[11].picture, unpaced.control()->picMenu().surface()));
    // The release moves nothing: at most one frame, at once.
    paced.mouse(MouseAction::Release, 1, 0, header(paced, 3));
    // The unpaced host gets the same release, so the surfaces are compared after equal gestures.
    unpaced.mouse(MouseAction::Release, 1, 0, header(unpaced, 3));
    EXPECT_LE(shown.size(), 13u);
    EXPECT_EQ(paced.clock().count(), 240'000);
    EXPECT_TRUE(samePixels(paced.control()->picMenu().surface(), unpaced.control()->picMenu().surface()));
    // The slide moves: the frames differ from one another.
    EXPECT_FALSE(samePixels(shown[2].picture, shown[8].picture));
}

TEST_F(Motion, UnpacedEveryStepIsShownAtOnceAndAHoverIsNeverPaced)
{
    HeadlessContainer host;
    build(host);
    watch(host);
    host.click(header(host, 3));
    // One frame a pass at least: the slide alone makes over a hundred.
    EXPECT_GT(shown.size(), 100u);
    EXPECT_EQ(host.clock().count(), 0);
    EXPECT_TRUE(samePixels(shown.back().picture, host.control()->picMenu().surface()));

    // Drops the slide's frames so that only the hover is counted below.
    shown.clear();
    host.setAnimationDuration(milliseconds(200));
    const view::ItemView item = *view::item(*host.control(), 2);
    host.mouse(MouseAction::Move, 0, 0, Point{item.hitRect.left + 2, item.hitRect.top + 2});
    ASSERT_EQ(shown.size(), 1u) << "a hover is shown as one frame";
    EXPECT_EQ(host.clock().count(), 0);
}

TEST_F(Motion, ARecordingReadsBackWithItsFramesDelaysAndEndPictures)
{
    HeadlessContainer host;
    build(host);
    host.setAnimationDuration(milliseconds(200));
    // A copy, because the click repaints the surface this came from.
    const Surface before = host.control()->picMenu().surface();
    const std::string path = ::testing::TempDir() + "motion-recording.apng";
    Result<ApngWriter> writer = ApngWriter::start(path, before);
    ASSERT_TRUE(writer) << writer.error();
    host.setFrameSink([&](const Surface& s, microseconds at) { ASSERT_TRUE(writer.value().add(s, at).ok()); });
    host.wait(milliseconds(100));
    host.click(header(host, 4));
    host.wait(milliseconds(500));
    ASSERT_TRUE(writer.value().finish(host.clock()).ok());
    std::ifstream file(path, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};

    Result<std::vector<test::ApngFrame>> frames = test::readApng(bytes);
    ASSERT_TRUE(frames) << frames.error();
    // The picture before, 12 paced frames, the release's frame.
    ASSERT_EQ(frames.value().size(), 14u);
    // The first picture stands for the 100 ms wait plus the first step of 16,666 µs; the file
    // gives this back as 0.1166 s, in tenths of a millisecond.
    EXPECT_DOUBLE_EQ(frames.value()[0].delaySeconds, 0.1 + 0.0166);
    EXPECT_NEAR(frames.value()[5].delaySeconds, 1.0 / 60, 0.0002);
    // The last paced frame and the release's frame both fall at 300 ms, so the former lasts no
    // time. The final frame lasts from there to the finish at 800 ms.
    EXPECT_DOUBLE_EQ(frames.value()[12].delaySeconds, 0.0);
    EXPECT_DOUBLE_EQ(frames.value()[13].delaySeconds, 0.5);
    EXPECT_TRUE(samePixels(frames.value().front().picture, before));
    EXPECT_TRUE(samePixels(frames.value().back().picture, host.control()->picMenu().surface()));
}

TEST_F(Motion, KeysGiveTheEventsAndPixelsOfTheMouseGesturesTheyStandFor)
{
    // 9 items do not fit: End scrolls down with the arrow, Enter clicks.
    HeadlessContainer keys;
    build(keys, 9);
    HeadlessContainer mouse;
    build(mouse, 9);
    ASSERT_TRUE(view::arrow(*mouse.control(), view::ArrowKind::Down).displayed);

    // Marks where set-up's lines end, so that only the gestures' own lines are compared.
    const size_t keyLines = keys.lines().size();
    ASSERT_TRUE(keys.key(NavigationKey::End));
    EXPECT_EQ(keys.focusedItem(), 9);
    ASSERT_TRUE(keys.key(NavigationKey::Activate));
    int scrolls = 0;
    const size_t mouseLines = mouse.lines().size();
    while (!view::item(*mouse.control(), 9)->wholly) {
        const Rect down = view::arrow(*mouse.control(), view::ArrowKind::Down).rect;
        mouse.click(Point{(down.left + down.right) / 2, (down.top + down.bottom) / 2});
        // Bounds the loop: if the arrow stopped scrolling, the test would fail here instead of
        // running forever.
        ASSERT_LT(++scrolls, 9);
    }
    const Rect hit = view::item(*mouse.control(), 9)->hitRect;
    mouse.click(Point{(hit.left + hit.right) / 2, (hit.top + hit.bottom) / 2});

    EXPECT_GT(scrolls, 0);
    EXPECT_EQ(std::vector(keys.lines().begin() + ptrdiff_t(keyLines), keys.lines().end()),
              std::vector(mouse.lines().begin() + ptrdiff_t(mouseLines), mouse.lines().end()));
    // Names the expected click, since two logs that were equally wrong would still match.
    EXPECT_EQ(keys.lines().back(), "event MenuItemClick 1 9");
    EXPECT_TRUE(samePixels(keys.control()->picMenu().surface(), mouse.control()->picMenu().surface()));

    // Home scrolls back up.
    ASSERT_TRUE(keys.key(NavigationKey::Home));
    EXPECT_EQ(view::topItem(*keys.control()), 1);
}

TEST_F(Motion, GroupKeysSwitchAsAHeaderPressDoes)
{
    HeadlessContainer host;
    build(host);
    struct Case {
        NavigationKey key;
        char32_t letter;
        bool acts;
        int32_t groupAfter;
    };
    // The cases share one host and depend on their order, each starting from the group the last
    // one left: 1, 2, 4, 4, 2, 2, 1.
    const Case cases[] = {
        {NavigationKey::PreviousGroup, 0, false, 1}, // none before the first
        {NavigationKey::NextGroup, 0, true, 2},
        {NavigationKey::Letter, 'd', true, 4},       // Droup, case folded
        {NavigationKey::NextGroup, 0, false, 4},
        {NavigationKey::Letter, 'B', true, 2},       // round past the last
        {NavigationKey::Letter, 'x', false, 2},
        {NavigationKey::PreviousGroup, 0, true, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(host.key(c.key, c.letter), c.acts) << int(c.key) << " " << char(c.letter);
        // Both the current and the painted group must have changed by the time the key call
        // returns.
        EXPECT_EQ(privateOf(*host.control()).shownMenus().MenuCur(), c.groupAfter) << int(c.key) << " " << char(c.letter);
        EXPECT_EQ(privateOf(*host.control()).shownMenus().PaintedMenuCur(), c.groupAfter);
    }
}

} // namespace
} // namespace stacklet
