// Item pictures fetched from addresses: real reads from a server on the
// loopback address and from files, delivered by the container's loop.

#include "ControlFixture.h"

#include "support/PictureBuilders.h"
#include "support/TestHttpServer.h"

#include <chrono>

namespace stacklet::testing {
namespace {

using namespace std::chrono_literals;
using downloadtest::Response;
using downloadtest::TestHttpServer;
using Lines = std::vector<std::string>;

std::string pngBody()
{
    const picturetest::Bytes bytes = picturetest::pngRgba(picturetest::gradientImage(20, 20));
    return std::string(bytes.begin(), bytes.end());
}

// Gives the tests one good picture and several answers that must not change an icon: text, a very
// long body, a redirect and, for other paths such as /missing.png, a 404.
Response route(const std::string& path)
{
    if (path == "/icon.png")
        return {200, {{"Content-Type", "image/png"}}, pngBody()};
    if (path == "/text")
        return {200, {}, "this is no picture"};
    // 17 << 20 is 17,825,792 bytes, or 17 MiB.
    if (path == "/huge")
        return {200, {}, std::string(size_t(17) << 20, 'x')};
    if (path == "/to-file")
        return {302, {{"Location", "file:///etc/passwd"}}, ""};
    return {404, {}, "missing"};
}

class Downloads : public ControlFixture {
protected:
    // The order matters: setMenusMax(2) must come before the cursor goes to group 2, and the item
    // count before item 3, which would be refused while the group has one item. Group 2, item 3 is
    // then current, and the setup lines are discarded.
    void SetUp() override
    {
        ControlFixture::SetUp();
        ASSERT_TRUE(m_server.listening());
        control().setMenusMax(2);
        control().setMenuCur(2);
        control().setMenuItemsMax(3);
        control().setMenuItemCur(3);
        newLines();
    }

    const Picture& icon23() { return menus().Item(2)->MenuItemItem(3)->Button(); }

    TestHttpServer m_server{route};
};

TEST_F(Downloads, ThePictureReachesTheItemNamedAtTheRequest)
{
    control().setMenuItemPictureURL(m_server.url("/icon.png"));
    EXPECT_EQ(control().MenuItemPictureURL(), m_server.url("/icon.png"));
    // Moving to group 1 before the loop runs proves that the completion goes by the item named in
    // the request, not by the current one.
    control().setMenuCur(1);
    newLines();
    ASSERT_TRUE(host.pump(10s));
    EXPECT_EQ(icon23().width(), 20) << "group 2, item 3 got the picture";
    EXPECT_EQ(control().MenuCur(), 1) << "the application's cursors are as it left them";
    EXPECT_EQ(control().MenuItemCur(), 1);
    EXPECT_EQ(newLines(), (Lines{"changed MenuItemIcon"}));
}

TEST_F(Downloads, ACompletionArrivesDuringARangeMessage)
{
    control().setMenuItemPictureURL(m_server.url("/icon.png"));
    newLines();
    host.awaitRead(10s);
    control().setMenusMax(7);
    // The icon line follows the msgbox line, so the finished read was delivered while the refused
    // 7 was being reported, without a pump.
    EXPECT_EQ(newLines(), (Lines{"beep", "msgbox \"MenusMax must be between 0 and 6\"", "changed MenuItemIcon"}));
    EXPECT_EQ(icon23().width(), 20);
    EXPECT_EQ(control().MenuCur(), 2);
    EXPECT_EQ(control().MenuItemCur(), 3);
}

TEST_F(Downloads, EveryFailureLeavesTheIconAsItWas)
{
    const Picture before = icon23();
    for (const std::string& target : {m_server.url("/missing.png"), m_server.url("/text"), m_server.url("/huge"),
                                     m_server.url("/to-file"), std::string("http://127.0.0.1:1/unreachable.png")}) {
        control().setMenuItemPictureURL(target);
        ASSERT_TRUE(host.pump(20s)) << target;
        EXPECT_EQ(icon23(), before) << target;
    }
    // Five targets give five lines, one for each address put; a MenuItemIcon line would mean that
    // some failure had touched the icon.
    EXPECT_EQ(newLines(), Lines(5, "changed MenuItemPictureURL"));
}

TEST_F(Downloads, ARequestThatCannotStartIsClearedSilently)
{
    control().setMenuItemPictureURL("");
    control().setMenuItemPictureURL("gopher://127.0.0.1/x");
    EXPECT_EQ(host.pendingReads(), 0u);
    // The address change is reported even though no read is pending.
    EXPECT_EQ(newLines(), (Lines{"changed MenuItemPictureURL", "changed MenuItemPictureURL"}));
}

TEST_F(Downloads, PlainPathsAreTakenFromTheBaseAddress)
{
    const std::string folder = picturetest::makeTempDir();
    picturetest::writeFile(folder + "/icon.png", picturetest::pngRgba(picturetest::gradientImage(12, 12)));
    // The base ends in a slash, so icon.png resolves to the file just written in that folder.
    host.setBaseAddress(folder + "/");
    control().setMenuItemPictureURL("icon.png");
    ASSERT_TRUE(host.pump(10s));
    EXPECT_EQ(icon23().width(), 12);
}

TEST(DownloadLifetime, ReleasingTheControlWithReadsRunningIsSafe)
{
    TestHttpServer slow([](const std::string&) {
        Response response{200, {}, "late"};
        // The stall keeps the answer back for two seconds, so the read is still running when the
        // control is released.
        response.stall = 2s;
        return response;
    });
    HeadlessContainer host;
    host.newControl();
    host.control()->setMenuItemPictureURL(slow.url("/slow.png"));
    host.releaseControl();
    EXPECT_EQ(host.pendingReads(), 0u) << "releasing the control cancels its read";
}

} // namespace
} // namespace stacklet::testing
