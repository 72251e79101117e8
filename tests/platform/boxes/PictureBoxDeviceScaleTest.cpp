// A picture box on a user control of device scale 2 or 3: the drawing calls
// name logical pixels and write N × N device pixels for each, text is
// rendered at N times its size, and mouse positions come back logical.

#include "BoxTesting.h"

#include "stacklet/platform/Gdi.h"

#include <functional>
#include <memory>
#include <vector>

namespace stacklet {
namespace {

using test::at;
using test::Blue;
using test::hex;
using test::quarteredPicture;
using test::Red;


// A gray box of 40 x 30 logical pixels on a parent of the given device scale. The parent gets its
// scale before the box gets its size, and Cls comes last so that it clears the final surface, 120
// x 90 device pixels at scale 3.
struct ScaledBox {
    explicit ScaledBox(int32_t scale)
    {
        parent.setScaleMode(ScaleModes::Pixels);
        parent.setDeviceScale(scale);
        box.setScaleMode(ScaleModes::Pixels);
        box.setBackColor(test::Gray);
        box.setPixelSize(40, 30);
        box.Cls();
    }
    // Declared before the box, which is built with its address, so the parent is constructed first
    // and destroyed last.
    UserControl parent;
    PictureBox box{"picTest", &parent};
};

// Every device pixel of `device` is the pixel of its logical pixel on `logical`.
::testing::AssertionResult repeatsAsBlocks(const Surface& logical, const Surface& device, int32_t scale)
{
    // The sizes are compared first because the loops rely on them: while x < logical.width() *
    // scale, x / scale stays inside the logical surface.
    if (device.width() != logical.width() * scale || device.height() != logical.height() * scale)
        return ::testing::AssertionFailure() << "device size " << device.width() << " x " << device.height();
    // Integer division finds the logical pixel: at scale 3, device columns 3, 4 and 5 are all
    // compared with logical column 1.
    for (int32_t y = 0; y < device.height(); ++y)
        for (int32_t x = 0; x < device.width(); ++x)
            if (device.pixel(x, y) != logical.pixel(x / scale, y / scale))
                return ::testing::AssertionFailure() << "device " << at(x, y) << " is " << hex(device.pixel(x, y))
                                                     << ", logical " << at(x / scale, y / scale) << " is "
                                                     << hex(logical.pixel(x / scale, y / scale));
    return ::testing::AssertionSuccess();
}


struct DrawingCase {
    const char* name;
    // Runs twice, on the reference box and on the scaled one, so it must draw on its argument
    // alone and carry no state between the calls.
    std::function<void(PictureBox&)> draw;
};

class PictureBoxDeviceScale : public ::testing::TestWithParam<int32_t> {};

TEST_P(PictureBoxDeviceScale, EveryDrawingCallWritesBlocksOfTheScaleOnePixels)
{
    const std::vector<DrawingCase> cases{
        {"sloped line", [](PictureBox& b) { b.Line(3, 2, 31, 19, Red, LineStyle::Plain); }},
        {"steep line upwards", [](PictureBox& b) { b.Line(20, 28, 14, 1, Blue, LineStyle::Plain); }},
        {"box outline", [](PictureBox& b) { b.Line(5, 5, 30, 20, Red, LineStyle::Box); }},
        {"filled box off the edge", [](PictureBox& b) { b.Line(-5, 25, 50, 40, Blue, LineStyle::BoxFilled); }},
        {"raised edge", [](PictureBox& b) { DrawEdge(b.hDC(), Rect{2, 3, 30, 20}, EDGE_RAISED, BF_RECT | BF_MIDDLE); }},
        {"sunken sides", [](PictureBox& b) { DrawEdge(b.hDC(), Rect{1, 1, 12, 25}, EDGE_SUNKEN, BF_LEFT | BF_TOP); }},
        {"edge through a clip",
         [](PictureBox& b) {
             // The region is in logical pixels like the drawing; at scale 2 it has to let through
             // device columns 10 to 33 and rows 8 to 25.
             HRGN region = CreateRectRgnIndirect(Rect{5, 4, 17, 13});
             SelectClipRgn(b.hDC(), region);
             DrawEdge(b.hDC(), Rect{0, 0, 40, 30}, EDGE_RAISED, BF_RECT | BF_MIDDLE);
             b.Line(0, 0, 39, 29, Red, LineStyle::Plain);
             SelectClipRgn(b.hDC(), nullptr);
             DeleteObject(region);
         }},
        {"band shift within the box",
         [](PictureBox& b) {
             b.Line(0, 0, 39, 9, Red, LineStyle::BoxFilled);
             b.Line(4, 2, 30, 8, Blue, LineStyle::Plain);
             // The target's right edge, 3 + 40, lies past the last column, 39, so the copy is cut
             // there.
             BitBlt(b.hDC(), 3, 12, 40, 10, b.hDC(), 0, 0, SRCCOPY);
             // The target starts outside the surface, so its first visible pixel, (0, 0), comes
             // from (3, 17), inside the band copied just before.
             BitBlt(b.hDC(), -2, -3, 40, 10, b.hDC(), 1, 14, SRCCOPY);
         }},
        {"picture enlarged", [](PictureBox& b) { (void)b.PaintPicture(quarteredPicture(), 4, 3, 8, 6); }},
    };
    const int32_t scale = GetParam();
    for (const DrawingCase& c : cases) {
        // A new pair for each case, so that neither pixels nor a selected clip carry over from the
        // case before.
        ScaledBox one(1);
        ScaledBox scaled(scale);
        c.draw(one.box);
        c.draw(scaled.box);
        EXPECT_TRUE(repeatsAsBlocks(one.box.surface(), scaled.box.surface(), scale)) << c.name;
    }
}

TEST_P(PictureBoxDeviceScale, TextIsRenderedAtTheScaleTimesItsSizeAndMeasuredLogically)
{
    const int32_t scale = GetParam();
    ScaledBox one(1);
    ScaledBox scaled(scale);
    if (one.box.Font().lineHeight() == 0)
        GTEST_SKIP() << "no font on this machine";
    EXPECT_EQ(scaled.box.TextWidth("Calendar"), one.box.TextWidth("Calendar"));
    EXPECT_EQ(scaled.box.TextHeight("Calendar"), one.box.TextHeight("Calendar"));
    // The rows with ink, from the pen at 2, 5.
    auto inkRows = [](PictureBox& box, int32_t deviceScale) {
        box.setForeColor(SystemColor::ButtonText);
        box.setCurrentX(2);
        box.setCurrentY(5);
        box.Print("Calendar");
        const Surface& s = box.surface();
        // Bottom is one past the last row with ink, so bottom - top counts rows.
        int32_t top = s.height(), bottom = 0, left = s.width();
        for (int32_t y = 0; y < s.height(); ++y)
            for (int32_t x = 0; x < s.width(); ++x)
                if (s.pixel(x, y) != test::GrayPixel) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y + 1);
                    left = std::min(left, x);
                }
        // With the pen at logical 2, 5, ink at scale 3 may start at device column 6 and row 15 at
        // the earliest.
        EXPECT_GE(left, 2 * deviceScale) << "no ink left of the scaled pen";
        EXPECT_GE(top, 5 * deviceScale) << "no ink above the scaled line";
        return bottom - top;
    };
    const int32_t logicalInk = inkRows(one.box, 1);
    const int32_t deviceInk = inkRows(scaled.box, scale);
    // Glyphs shaped at N times the size need not have exactly N times the rows, so one logical
    // pixel of difference is allowed: 9 rows at scale 3 may become 24 to 30.
    EXPECT_NEAR(deviceInk, logicalInk * scale, scale) << "glyphs shaped at the device size, not enlarged";
    EXPECT_EQ(one.box.CurrentY(), scaled.box.CurrentY());
}

TEST_P(PictureBoxDeviceScale, MouseAndScreenPointsComeBackAsTheLogicalPixelTheyLieIn)
{
    const int32_t scale = GetParam();
    ScaledBox scaled(scale);
    // No expected result is -1, so a handler that is not called fails the first comparison.
    float gotX = -1, gotY = -1;
    scaled.box.MouseMove = [&](int16_t, int16_t, float x, float y) {
        gotX = x;
        gotY = y;
    };
    // The first and last device pixel of logical 0, the first of logical 1 and the last of logical
    // 7; at scale 3 these are 0, 2, 3 and 23.
    const struct {
        float device;
        float logical;
    } points[] = {{0, 0}, {float(scale - 1), 0}, {float(scale), 1}, {float(7 * scale + scale - 1), 7}};
    for (const auto& p : points) {
        scaled.box.fireMouseMove(0, 0, p.device, p.device);
        EXPECT_EQ(gotX, p.logical) << p.device;
        EXPECT_EQ(gotY, p.logical) << p.device;
    }

    HWND window = scaled.box.hWnd();
    window->setScreenOrigin(Point{100, 200});
    // Origin and screen points count device pixels. At scale 3, screen x 117 is 17 past the origin
    // and gives 5. Left of or above the origin the division must round down: -1 gives -1 rather
    // than 0, and -4 gives -2.
    for (const auto& [screen, client] : {std::pair{Point{100 + 5 * scale + scale - 1, 200}, Point{5, 0}},
                                         std::pair{Point{99, 199}, Point{-1, -1}},
                                         std::pair{Point{100 - scale, 200 - scale - 1}, Point{-1, -2}}}) {
        // ScreenToClient converts in place, so the copy keeps the screen point for the failure
        // message.
        Point pt = screen;
        ASSERT_TRUE(ScreenToClient(window, &pt));
        EXPECT_EQ(pt, client) << screen.x << ", " << screen.y;
    }
}

TEST_P(PictureBoxDeviceScale, ACopyBetweenSurfacesOfTwoScalesIsRefused)
{
    const int32_t scale = GetParam();
    ScaledBox one(1);
    ScaledBox scaled(scale);
    // The source is red and the target gray, so pixels copied despite the refusal would show in
    // the comparison.
    one.box.Line(0, 0, 39, 29, Red, LineStyle::BoxFilled);
    const Surface before = scaled.box.surface();
    EXPECT_FALSE(BitBlt(scaled.box.hDC(), 0, 0, 10, 10, one.box.hDC(), 0, 0, SRCCOPY));
    EXPECT_TRUE(test::samePixels(before, scaled.box.surface()));
}

TEST_P(PictureBoxDeviceScale, ANewScaleResizesTheSurfaceAndLeavesTheLogicalSize)
{
    const int32_t scale = GetParam();
    ScaledBox box(1);
    box.box.Line(0, 0, 10, 10, Red, LineStyle::BoxFilled);
    int resizes = 0;
    box.box.Resize = [&] { ++resizes; };
    // The parent takes the new scale first; matchDeviceScale then brings the box's surface into
    // line with it.
    box.parent.setDeviceScale(scale);
    box.box.matchDeviceScale();
    EXPECT_EQ(box.box.surface().width(), 40 * scale);
    EXPECT_EQ(box.box.surface().height(), 30 * scale);
    EXPECT_EQ(box.box.pixelWidth(), 40);
    // Red covered (0, 0) before, so gray here shows a surface refilled with the back colour.
    EXPECT_EQ(hex(box.box.surface().pixel(0, 0)), hex(test::GrayPixel)) << "old pixels are not kept";
    EXPECT_EQ(resizes, 0);
    // A logical size whose device size no surface takes leaves the box as it was.
    box.box.setPixelSize(Surface::MaxSide / scale + 1, 30);
    // MaxSide / scale rounds down, so one more logical pixel takes the device width past MaxSide.
    EXPECT_EQ(box.box.pixelWidth(), 40);
}

INSTANTIATE_TEST_SUITE_P(Scales, PictureBoxDeviceScale, ::testing::Values(2, 3), ::testing::PrintToStringParamName());

} // namespace
} // namespace stacklet
