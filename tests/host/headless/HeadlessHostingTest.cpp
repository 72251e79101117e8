// How the headless container hosts a control: its answer to the control's
// probe, erasing and painting, the pointer behind a double click, and a
// control released by the application while it raises an event.

#include "host/headless/HeadlessContainer.h"

#include "control/StackletPrivate.h"
#include "model/Menus.h"
#include "platform/draw/PixelCheck.h"

#include "stacklet/Events.h"
#include "stacklet/platform/Dispatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace stacklet {
namespace {

constexpr Pixel Scribble = opaque(255, 0, 0);
constexpr Pixel BackColor = opaque(0x80, 0x80, 0x80); // button shadow, both boxes' back colour
constexpr Pixel HeaderFace = opaque(0xC0, 0xC0, 0xC0);

void scribble(Surface& surface)
{
    surface.fill(surface.bounds(), Scribble);
}

// The points of the surface whose pixel is not `expected`, for messages.
std::string pixelsOtherThan(const Surface& surface, Pixel expected)
{
    int count = 0;
    std::string listed;
    for (int32_t y = 0; y < surface.height(); ++y)
        for (int32_t x = 0; x < surface.width(); ++x)
            if (surface.pixel(x, y) != expected && ++count <= 10)
                listed += " (" + std::to_string(x) + ", " + std::to_string(y) + ")=" + test::hex(surface.pixel(x, y));
    return count == 0 ? "" : std::to_string(count) + " pixels differ:" + listed;
}

// How many of the lines recorded from `first` on are `line`.
long countLines(const HeadlessContainer& container, size_t first, const std::string& line)
{
    const auto& lines = container.lines();
    return std::count(lines.begin() + std::ptrdiff_t(first), lines.end(), line);
}

TEST(HeadlessHosting, ExtenderParentAcceptsAReferenceOnlyWhenPicturesAreStored)
{
    for (const bool stores : {true, false}) {
        HeadlessContainer container;
        container.setStoresPictures(stores);
        Dispatch* extender = container.extender();
        ASSERT_NE(extender, nullptr);
        const DispStatus put = putPropertyRef(*extender, "Parent", Variant::nothing());
        EXPECT_EQ(put, stores ? DispStatus::Ok : DispStatus::Failed) << "stores pictures: " << stores;
        EXPECT_EQ(putProperty(*extender, "Parent", Variant::nothing()), DispStatus::NotSupported);
        EXPECT_EQ(putPropertyRef(*extender, "Parnet", Variant::nothing()), DispStatus::UnknownName);

        container.newControl();
        ASSERT_NE(container.control(), nullptr);
        EXPECT_EQ(privateOf(*container.control()).PersistPictures(), stores) << "stores pictures: " << stores;
    }
}

TEST(HeadlessHosting, ControlsAreCreatedByTheirProgIdOnly)
{
    HeadlessContainer container;
    const Status unknown = container.newControl("StackletLib.Other");
    ASSERT_FALSE(unknown.ok());
    EXPECT_EQ(unknown.error(), "unknown class StackletLib.Other");
    EXPECT_EQ(container.control(), nullptr);

    EXPECT_TRUE(container.newControl("stackletlib.stacklet").ok()) << "ProgIDs ignore case";
    ASSERT_NE(container.control(), nullptr);
    EXPECT_EQ(container.control()->MenusMax(), 1);
}

TEST(HeadlessHosting, SizeSetsTheClientAreaErasesThenPaints)
{
    HeadlessContainer container;
    container.newControl();
    Stacklet& control = *container.control();
    container.size(40, 30);
    EXPECT_EQ(control.picMenu().pixelWidth(), 40);
    EXPECT_EQ(control.picMenu().pixelHeight(), 30);
    EXPECT_EQ(privateOf(control).picCache().pixelHeight(), 69);

    Surface& surface = control.picMenu().surface();
    scribble(surface);
    container.size(40, 30);
    // Inside the header's two-pixel raised edge, left of its caption.
    EXPECT_EQ(surface.pixel(2, 2), HeaderFace) << test::hex(surface.pixel(2, 2));
    // Below the header the item area shows no scribble: it was erased first.
    EXPECT_EQ(surface.pixel(1, 25), BackColor) << test::hex(surface.pixel(1, 25));
}

// With the drawing surface hidden the control paints nothing, so what is
// left on the surface is the container's own doing.
TEST(HeadlessHosting, SizeAndExposeEraseButPaintLeavesTheSurfaceAsItIs)
{
    struct Case {
        const char* operation;
        void (*run)(HeadlessContainer&);
        Pixel expected;
    };
    const Case cases[] = {
        {"size", [](HeadlessContainer& c) { c.size(40, 30); }, BackColor},
        {"expose", [](HeadlessContainer& c) { c.expose(); }, BackColor},
        {"paint", [](HeadlessContainer& c) { c.paint(); }, Scribble},
    };
    for (const Case& c : cases) {
        HeadlessContainer container;
        container.newControl();
        container.size(40, 30);
        PictureBox& box = container.control()->picMenu();
        box.setVisible(false);
        scribble(box.surface());
        c.run(container);
        EXPECT_EQ(pixelsOtherThan(box.surface(), c.expected), "") << c.operation;
    }
}

TEST(HeadlessHosting, DoubleClickPressesTwiceAtThePointerPosition)
{
    HeadlessContainer container;
    container.newControl();
    container.size(40, 100);
    const size_t before = container.lines().size();
    // Group 1's header: pressing it puts MenuCur again, once per press; the
    // second press comes from the pointer, read back through the screen.
    container.doubleClick(Point{20, 9});
    EXPECT_EQ(countLines(container, before, "changed MenuCur"), 2);
}

TEST(HeadlessHosting, ReleasingTheControlInsideItsEventHandlerIsSafe)
{
    HeadlessContainer container;
    container.newControl();
    container.size(120, 300);
    const Shelf* group = privateOf(*container.control()).shownMenus().Item(1);
    ASSERT_NE(group, nullptr);
    const MenuItem* item = group->MenuItemItem(1);
    ASSERT_NE(item, nullptr);
    const Rect hit = item->HitRect();
    ASSERT_FALSE(hit.isEmpty()) << test::describe(hit);

    int events = 0;
    container.setEventHandler([&](DispId event, std::span<Variant>) {
        EXPECT_EQ(event, Event::MenuItemClick);
        ++events;
        container.releaseControl();
    });
    container.doubleClick(Point{(hit.left + hit.right) / 2, (hit.top + hit.bottom) / 2});
    EXPECT_EQ(events, 1) << "the rest of the double click has no control to go to";
    EXPECT_EQ(container.control(), nullptr);
    EXPECT_EQ(container.lines().back(), "event MenuItemClick 1 1");
}

} // namespace
} // namespace stacklet
