// Each control's background reads are its own: a read started by one control
// never reaches the control that replaced it, nor another control of the
// same process.

#include "host/common/ControlForms.h"
#include "host/headless/HeadlessContainer.h"
#include "host/headless/ValueText.h"

#include "support/PictureBuilders.h"
#include "support/TestHttpServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>

namespace stacklet::testing {
namespace {

using namespace std::chrono_literals;
using downloadtest::Ending;
using downloadtest::Response;
using downloadtest::TestHttpServer;

std::string pngOfSide(int32_t side)
{
    const picturetest::Bytes bytes = picturetest::pngRgba(picturetest::gradientImage(side, side));
    return std::string(bytes.begin(), bytes.end());
}

// /slow.png answers a 20-pixel picture late, /held.png one much later (a
// client that hangs up ends it), /fast-N.png an N-pixel one at once.
Response route(const std::string& path)
{
    if (path == "/slow.png" || path == "/held.png") {
        Response slow{200, {}, pngOfSide(20)};
        slow.stall = path == "/slow.png" ? 300ms : 10s;
        return slow;
    }
    if (path.starts_with("/fast-"))
        return {200, {}, pngOfSide(std::stoi(path.substr(6)))};
    return {404, {}, "missing"};
}

// The current item's icon as `get MenuItemIcon` prints it.
std::string itemIcon(Stacklet& control)
{
    Variant icon;
    EXPECT_EQ(getProperty(control, "MenuItemIcon", icon), DispStatus::Ok);
    return valueText(icon);
}

void readFrom(Stacklet& control, const std::string& address)
{
    ASSERT_EQ(putProperty(control, "MenuItemPictureURL", Variant(address)), DispStatus::Ok);
}

size_t iconChanges(const HeadlessContainer& container, size_t from)
{
    const auto& lines = container.lines();
    return size_t(std::count(lines.begin() + std::ptrdiff_t(from), lines.end(), "changed MenuItemIcon"));
}

class ControlReads : public ::testing::Test {
protected:
    TestHttpServer m_server{route};
};

// new, a held address, a replacement, pump: the replaced control's read is
// abandoned (its connection closed) and the replacement's item keeps its icon.
TEST_F(ControlReads, AReplacedControlsReadNeverReachesItsSuccessor)
{
    struct Case {
        std::string name;
        std::function<void(HeadlessContainer&)> replace;
    };
    const Case cases[] = {
        {"new", [](HeadlessContainer& container) { container.newControl(); }},
        {"load",
         [](HeadlessContainer& container) {
             HeadlessContainer other;
             other.newControl();
             other.size(120, 300);
             ASSERT_TRUE(container.loadControl(recordOf(*other.control(), "Stacklet1")).ok());
         }},
        {"release and new",
         [](HeadlessContainer& container) {
             container.releaseControl();
             container.newControl();
         }},
    };
    for (const Case& c : cases) {
        const TestHttpServer server{route};
        HeadlessContainer container;
        container.newControl();
        readFrom(*container.control(), server.url("/held.png"));
        // In the server's hands before the replacement, so that it tells what became of the read.
        ASSERT_TRUE(server.waitForRequest("/held.png", 5s)) << c.name;
        c.replace(container);
        ASSERT_NE(container.control(), nullptr) << c.name;
        const std::string before = itemIcon(*container.control());
        const size_t from = container.lines().size();

        EXPECT_EQ(container.pendingReads(), 0u) << c.name << ": the replaced control's read is cancelled";
        // Hung up on, not answered: nothing of it can arrive later.
        EXPECT_EQ(server.waitForEnding("/held.png", 5s), Ending::ClientGone) << c.name;
        EXPECT_TRUE(container.pump(5s)) << c.name;
        EXPECT_EQ(itemIcon(*container.control()), before) << c.name;
        EXPECT_EQ(iconChanges(container, from), 0u) << c.name;

        // The successor's own reads still arrive.
        readFrom(*container.control(), server.url("/fast-12.png"));
        ASSERT_TRUE(container.pump(5s)) << c.name;
        EXPECT_EQ(itemIcon(*container.control()), "picture 12 12") << c.name;
        EXPECT_EQ(iconChanges(container, from), 1u) << c.name;
    }
}

TEST_F(ControlReads, TwoControlsSideBySideEachGetOnlyTheirOwn)
{
    const std::string folder = picturetest::makeTempDir();
    picturetest::writeFile(folder + "/local.png", picturetest::pngRgba(picturetest::gradientImage(9, 9)));
    HeadlessContainer first;
    HeadlessContainer second;
    first.newControl();
    second.newControl();
    readFrom(*first.control(), m_server.url("/fast-14.png"));
    readFrom(*second.control(), "file://" + folder + "/local.png");
    readFrom(*first.control(), m_server.url("/slow.png"));

    // Each pump delivers its own control's reads and none of the other's.
    ASSERT_TRUE(second.pump(5s));
    EXPECT_EQ(itemIcon(*second.control()), "picture 9 9");
    EXPECT_EQ(iconChanges(second, 0), 1u);
    ASSERT_TRUE(first.pump(5s));
    EXPECT_EQ(itemIcon(*first.control()), "picture 20 20") << "the later read lands last";
    EXPECT_EQ(iconChanges(first, 0), 2u);
    EXPECT_EQ(iconChanges(second, 0), 1u);
    EXPECT_EQ(itemIcon(*second.control()), "picture 9 9");
}

} // namespace
} // namespace stacklet::testing
