// The headless container's look: the colour table and the text rendering it
// gives its control, and a control drawn again when either changes.

#include "host/headless/HeadlessContainer.h"

#include "control/StackletPrivate.h"
#include "model/Menus.h"
#include "platform/draw/PixelCheck.h"
#include "support/CaptionRows.h"

#include "stacklet/platform/Dispatch.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace stacklet {
namespace {

using test::hex;

constexpr uint32_t ButtonFace = 15, ButtonShadow = 16;

class HeadlessStyle : public ::testing::Test {
protected:
    void SetUp() override
    {
        container.newControl();
        ASSERT_EQ(putProperty(control(), "MenusMax", Variant(int32_t(3))), DispStatus::Ok);
        ASSERT_EQ(putProperty(control(), "MenuItemsMax", Variant(int32_t(4))), DispStatus::Ok);
        container.size(120, 300);
    }
    // Looked up on each call because newControl() runs a second time in one of the tests; a
    // reference kept from SetUp would still mean the first control.
    Stacklet& control() { return *container.control(); }
    const Surface& surface() { return control().picMenu().surface(); }
    HeadlessContainer container;
};

TEST_F(HeadlessStyle, ANewTableRedrawsTheHostedControlAndStaysForTheNextOne)
{
    // The table set last stays in force after the loop, and the final check expects the face
    // colour of slate without setting it. The order of themeNames() therefore matters: a theme
    // added after slate changes what that check must name.
    for (const std::string_view name : themeNames()) {
        const SystemColors& table = *SystemColors::named(name);
        container.setColors(table);
        EXPECT_EQ(hex(surface().pixel(2, 9)), hex(table.color(ButtonFace))) << name << ": a header face";
        EXPECT_EQ(hex(surface().pixel(2, 150)), hex(table.color(ButtonShadow))) << name << ": the item area";
    }
    container.newControl();
    container.size(120, 300);
    EXPECT_EQ(hex(surface().pixel(2, 9)), hex(SystemColors::named("slate")->color(ButtonFace)));
}

TEST_F(HeadlessStyle, SmoothCaptionsChangeOnlyTheirOwnRows)
{
    // A copy, since surface() refers to the live picture, which the next call redraws.
    const Surface monochrome = surface();
    container.setTextRendering(TextRendering::Smooth);
    const std::set<int32_t> rows = testsupport::captionRows(control());
    int changed = 0;
    for (int32_t y = 0; y < surface().height(); ++y)
        for (int32_t x = 0; x < surface().width(); ++x) {
            if (surface().pixel(x, y) == monochrome.pixel(x, y))
                continue;
            ++changed;
            EXPECT_TRUE(rows.contains(y)) << "(" << x << ", " << y << ") " << hex(surface().pixel(x, y));
        }
    // Without a lower bound the loop would also pass if the switch to smooth text changed no pixel
    // at all.
    EXPECT_GT(changed, 50) << "the captions are drawn smooth";
}

TEST_F(HeadlessStyle, SmoothCaptionsStayTheSameThroughRepaintsThatDoNotClear)
{
    for (const std::string_view name : themeNames()) {
        container.setColors(*SystemColors::named(name));
        container.setTextRendering(TextRendering::Smooth);
        const Surface first = surface();
        // Smooth glyph edges are blended with what lies beneath them, so drawing them again over
        // themselves would make them heavier each time. A hundred passes, half paint() and half
        // Refresh, let even a small drift add up to a visible difference.
        for (int i = 0; i < 100; ++i) {
            if (i % 2 == 0)
                container.paint();
            else
                ASSERT_EQ(callMethod(control(), "Refresh"), DispStatus::Ok);
        }
        EXPECT_TRUE(test::samePixels(first, surface())) << name;
    }
}

} // namespace
} // namespace stacklet
