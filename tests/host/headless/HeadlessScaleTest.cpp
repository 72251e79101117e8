// The headless container at device scales 2 and 3: every pixel outside text
// and pictures is the scale-1 pixel repeated as an N × N block, and mouse
// input at device points gives the same events and the same model state.

#include "host/headless/HeadlessContainer.h"

#include "control/StackletPrivate.h"

#include "model/Menus.h"
#include "platform/draw/PixelCheck.h"

#include "stacklet/platform/Dispatch.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace stacklet {
namespace {

using test::hex;

// One step of a scenario, in logical pixels.
struct Step {
    enum Kind { Move, Down, Up, Click } kind;
    Point at;
};

struct Scenario {
    const char* name;
    int32_t groups;
    int32_t items;
    int32_t width;
    int32_t height;
    std::vector<Step> steps;
};

// The rectangles the comparison skips, in logical pixels: each caption's
// line (wider and taller by a little, since glyphs at N times the size are
// laid out on the device grid), each icon and what an arrow's edge leaves of
// its picture.
std::vector<Rect> textAndPictures(Stacklet& control)
{
    PictureBox& box = control.picMenu();
    const int32_t lineHeight = box.Font().lineHeight();
    const int32_t width = box.pixelWidth();
    std::vector<Rect> skipped;
    auto caption = [&](const std::string& text, int32_t left, int32_t top) {
        const auto textWidth = int32_t(box.TextWidth(text) / box.ScaleWidth() * float(width)) + 1;
        skipped.push_back(Rect{left - 2, top - 1, left + textWidth + 2, top + lineHeight + 1});
    };
    const Menus& menus = privateOf(control).shownMenus();
    for (int32_t g = 1; g <= menus.Count(); ++g) {
        const Shelf& group = *menus.Item(g);
        const std::string& text = group.Caption();
        const auto textWidth = int32_t(box.TextWidth(text) / box.ScaleWidth() * float(width));
        caption(text, width / 2 - textWidth / 2, group.HeaderRect().top + 2);
        for (int32_t i = 1; i <= group.MenuItemCount(); ++i) {
            const MenuItem* item = group.MenuItemItem(i);
            if (!item || !item->IsPainted())
                continue;
            skipped.push_back(Rect{item->Left(), item->Top(), item->Right(), item->Bottom()});
            caption(item->Caption(), item->CaptionX(), item->CaptionY());
        }
        for (const Arrow* arrow : {&group.UpArrow(), &group.DownArrow()})
            if (arrow->IsDisplayed()) {
                const Rect& r = arrow->ArrowRect();
                skipped.push_back(Rect{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2});
            }
    }
    return skipped;
}

// Everything of the model that hit tests and painting decide, as text.
std::string modelState(Stacklet& control)
{
    const Menus& menus = privateOf(control).shownMenus();
    std::string state = "cur " + std::to_string(menus.MenuCur()) + " painted " + std::to_string(menus.PaintedMenuCur());
    for (int32_t g = 1; g <= menus.Count(); ++g) {
        Shelf& group = *menus.Item(g);
        const Rect& h = group.HeaderRect();
        state += " | header " + std::to_string(h.top) + ".." + std::to_string(h.bottom) + " top " +
                 std::to_string(group.topMenuItemField());
        for (const Arrow* arrow : {&group.UpArrow(), &group.DownArrow()})
            state += " arrow " + std::to_string(arrow->IsDisplayed()) + std::to_string(arrow->BorderState()) +
                     std::to_string(arrow->IsPressed());
        for (int32_t i = 1; i <= group.MenuItemCount(); ++i)
            if (const MenuItem* item = group.MenuItemItem(i))
                state += " item " + std::to_string(item->State()) + std::to_string(item->IsPressed()) +
                         std::to_string(item->IsPainted()) + "@" + std::to_string(item->Top());
    }
    return state;
}

struct Outcome {
    Surface pixels;
    std::vector<std::string> lines;
    std::string state;
    std::vector<Rect> skipped;
};

Outcome run(const Scenario& scenario, int32_t scale)
{
    HeadlessContainer container;
    container.setDeviceScale(scale);
    container.newControl();
    Stacklet& control = *container.control();
    EXPECT_EQ(putProperty(control, "MenusMax", Variant(scenario.groups)), DispStatus::Ok);
    EXPECT_EQ(putProperty(control, "MenuItemsMax", Variant(scenario.items)), DispStatus::Ok);
    container.size(scenario.width, scenario.height);
    for (const Step& step : scenario.steps) {
        const Point at = container.devicePoint(step.at);
        switch (step.kind) {
        case Step::Move:
            container.mouse(MouseAction::Move, 0, 0, at);
            break;
        case Step::Down:
            container.mouse(MouseAction::Press, 1, 0, at);
            break;
        case Step::Up:
            container.mouse(MouseAction::Release, 1, 0, at);
            break;
        case Step::Click:
            container.click(at);
            break;
        }
    }
    return Outcome{control.picMenu().surface(), container.lines(), modelState(control), textAndPictures(control)};
}

// Compares block by block; the failure names the first few logical pixels that differ.
::testing::AssertionResult repeatsAsBlocks(const Outcome& logical, const Surface& device, int32_t scale)
{
    const Surface& one = logical.pixels;
    if (device.width() != one.width() * scale || device.height() != one.height() * scale)
        return ::testing::AssertionFailure() << "device size " << device.width() << " x " << device.height();
    int differences = 0;
    int compared = 0;
    std::string listed;
    for (int32_t y = 0; y < one.height(); ++y)
        for (int32_t x = 0; x < one.width(); ++x) {
            bool skip = false;
            for (const Rect& r : logical.skipped)
                skip = skip || PtInRect(r, Point{x, y});
            if (skip)
                continue;
            ++compared;
            for (int32_t dy = 0; dy < scale; ++dy)
                for (int32_t dx = 0; dx < scale; ++dx) {
                    const Pixel got = device.pixel(x * scale + dx, y * scale + dy);
                    if (got == one.pixel(x, y))
                        continue;
                    if (++differences <= 10)
                        listed += " (" + std::to_string(x) + ", " + std::to_string(y) + ")+(" + std::to_string(dx) +
                                  ", " + std::to_string(dy) + ") " + hex(got) + " not " + hex(one.pixel(x, y));
                }
        }
    if (differences == 0)
        return ::testing::AssertionSuccess() << compared << " logical pixels compared";
    return ::testing::AssertionFailure() << differences << " device pixels differ:" << listed;
}

const std::vector<Scenario>& scenarios()
{
    static const std::vector<Scenario> all{
        {"static paint", 3, 4, 120, 300, {}},
        // Item 1 of group 1 is at 44, 32: raised under the pointer, sunken while pressed.
        {"hover border", 3, 4, 120, 300, {{Step::Move, {60, 48}}}},
        {"press border", 3, 4, 120, 300, {{Step::Move, {60, 48}}, {Step::Down, {60, 48}}}},
        {"click and leave", 3, 4, 120, 300, {{Step::Click, {60, 48}}, {Step::Move, {5, 150}}}},
        // Ten items overflow: the down arrow at the bottom right, hovered and pressed.
        {"arrow hover", 1, 10, 120, 300, {{Step::Move, {106, 284}}}},
        {"arrow press", 1, 10, 120, 300, {{Step::Move, {106, 284}}, {Step::Down, {106, 284}}}},
        {"item scroll", 1, 10, 120, 300, {{Step::Click, {106, 284}}, {Step::Click, {106, 284}}}},
        {"scroll back", 1, 10, 120, 300, {{Step::Click, {106, 284}}, {Step::Click, {106, 32}}}},
        // Group 3's header lies at the bottom; the press slides it up.
        {"group switch", 3, 4, 120, 300, {{Step::Down, {60, 290}}, {Step::Up, {60, 290}}}},
        {"group switch back", 3, 4, 120, 300,
         {{Step::Click, {60, 290}}, {Step::Click, {60, 9}}, {Step::Move, {60, 48}}}},
    };
    return all;
}

class HeadlessScale : public ::testing::TestWithParam<int32_t> {};

TEST_P(HeadlessScale, EveryPixelOutsideTextAndPicturesIsTheScaleOnePixelAsABlock)
{
    const int32_t scale = GetParam();
    for (const Scenario& scenario : scenarios()) {
        const Outcome one = run(scenario, 1);
        const Outcome scaled = run(scenario, scale);
        EXPECT_TRUE(repeatsAsBlocks(one, scaled.pixels, scale)) << scenario.name;
        EXPECT_EQ(scaled.lines, one.lines) << scenario.name << ": the events";
        EXPECT_EQ(scaled.state, one.state) << scenario.name << ": the model";
    }
}

TEST_P(HeadlessScale, EveryDevicePointOfALogicalPixelHitsAsIt)
{
    // The item's hit rectangle starts at 38, 26: device points inside the
    // block of 38, 26 hover the item, those of the logical pixel left of it do not.
    const int32_t scale = GetParam();
    for (int32_t dx = 0; dx < scale; ++dx)
        for (const auto& [x, hovered] : {std::pair{38, 1}, std::pair{37, 0}}) {
            HeadlessContainer container;
            container.setDeviceScale(scale);
            container.newControl();
            container.size(120, 300);
            container.mouse(MouseAction::Move, 0, 0, Point{x * scale + dx, 26 * scale + scale - 1});
            const MenuItem& item = *privateOf(*container.control()).shownMenus().Item(1)->MenuItemItem(1);
            EXPECT_EQ(item.State(), hovered) << "device x " << x * scale + dx;
        }
}

TEST_P(HeadlessScale, ADoubleClickReadsThePointerInLogicalPixels)
{
    // The second press of a double click comes from the screen's pointer: it
    // must land on the same header as the first one.
    const int32_t scale = GetParam();
    HeadlessContainer container;
    container.setDeviceScale(scale);
    container.newControl();
    ASSERT_EQ(putProperty(*container.control(), "MenusMax", Variant(int32_t(3))), DispStatus::Ok);
    container.size(120, 300);
    container.doubleClick(container.devicePoint(Point{60, 290}));
    EXPECT_EQ(privateOf(*container.control()).shownMenus().MenuCur(), 3);
}

TEST_P(HeadlessScale, ChangingTheScaleRedrawsTheHostedControl)
{
    const int32_t scale = GetParam();
    HeadlessContainer container;
    container.newControl();
    container.size(120, 300);
    const Scenario still{"static paint", 1, 1, 120, 300, {}};
    const Outcome one = run(still, 1);
    container.setDeviceScale(scale);
    const Surface& surface = container.control()->picMenu().surface();
    EXPECT_TRUE(repeatsAsBlocks(one, surface, scale));
    EXPECT_EQ(privateOf(*container.control()).picCache().surface().width(), 120 * scale);
    container.setDeviceScale(1);
    EXPECT_TRUE(test::samePixels(one.pixels, container.control()->picMenu().surface()));
}

INSTANTIATE_TEST_SUITE_P(Scales, HeadlessScale, ::testing::Values(2, 3), ::testing::PrintToStringParamName());

} // namespace
} // namespace stacklet
