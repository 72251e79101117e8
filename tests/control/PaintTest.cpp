// What lands on the drawing surface: header faces in both stacks with their
// captions, icons copied from their cache cells, the cut at the clip line,
// the scroll arrows, and the end state of both group switch animations.

#include "ControlFixture.h"

#include "stacklet/platform/Variant.h"

#include <algorithm>

namespace stacklet::testing {
namespace {

constexpr int B = 18;

class Painting : public ControlFixture {};

constexpr Pixel Light3D = opaque(0xDF, 0xDF, 0xDF);
constexpr Pixel Highlight = opaque(0xFF, 0xFF, 0xFF);
constexpr Pixel Black = opaque(0, 0, 0);

// A header face of `width` without its caption, as the classic table draws
// a raised edge: light top and left rings (3-D light outside, highlight
// inside), dark bottom and right ones (3-D dark shadow outside, shadow
// inside) owning the top-right and bottom-left corners, button face within.
std::vector<Pixel> headerFace(int32_t width)
{
    std::vector<Pixel> face(size_t(width) * B, Face);
    const auto at = [&](int32_t x, int32_t y) -> Pixel& { return face[size_t(y) * size_t(width) + size_t(x)]; };
    for (int32_t ring = 1; ring >= 0; --ring) {
        const Pixel light = ring == 0 ? Light3D : Highlight;
        const Pixel dark = ring == 0 ? Black : Shadow;
        const int32_t right = width - 1 - ring;
        const int32_t bottom = B - 1 - ring;
        for (int32_t x = ring; x <= right; ++x) {
            at(x, ring) = light;
            at(x, bottom) = dark;
        }
        for (int32_t y = ring; y <= bottom; ++y) {
            at(ring, y) = y == bottom ? dark : light;
            at(right, y) = dark;
        }
    }
    return face;
}

// Where a header's caption put ink, and that every other pixel is the face's.
struct HeaderInk {
    Rect box;
    int32_t count{0};
};

HeaderInk headerInk(const Surface& surface, int32_t top, const std::vector<Pixel>& face, std::string& faults)
{
    HeaderInk ink{Rect{surface.width(), B, 0, 0}, 0};
    for (int32_t y = 0; y < B; ++y)
        for (int32_t x = 0; x < surface.width(); ++x) {
            const Pixel shown = surface.pixel(x, top + y);
            if (shown == face[size_t(y) * size_t(surface.width()) + size_t(x)])
                continue;
            if (shown != Black)
                faults += " " + std::to_string(x) + "," + std::to_string(y) + "=" + hex(shown);
            ++ink.count;
            ink.box = Rect{std::min(ink.box.left, x), std::min(ink.box.top, y), std::max(ink.box.right, x + 1),
                           std::max(ink.box.bottom, y + 1)};
        }
    return ink;
}

// The ink of the captions Menu1 to Menu4 (the same box: the digits have one
// advance) on a header 120 pixels wide, in DejaVu Sans at 8 points printed
// in button text from row 2 and centred on the width.
constexpr Rect CaptionInkAt120{43, 4, 78, 12};

TEST_F(Painting, HeadersStackAboveAndBelowTheCurrentGroup)
{
    configure({1, 1, 1, 1}, 2, 120, 300);
    const int tops[] = {0, 18, 264, 282};
    const std::vector<Pixel> face = headerFace(120);
    for (int g = 1; g <= 4; ++g) {
        SCOPED_TRACE("Menu" + std::to_string(g));
        std::string faults;
        const HeaderInk ink = headerInk(surface(), tops[g - 1], face, faults);
        EXPECT_EQ(faults, "") << "pixels neither the face's nor the caption's";
        EXPECT_EQ(ink.box, CaptionInkAt120);
        EXPECT_GT(ink.count, 40);
        EXPECT_EQ(menus().Item(g)->HeaderRect(), (Rect{0, tops[g - 1], 120, tops[g - 1] + B}));
    }
    // The item area between the stacks.
    EXPECT_EQ(surface().pixel(3, 40), Shadow);
    EXPECT_EQ(surface().pixel(3, 263), Shadow);
}

// An odd width centres on its half rounded down: the caption's ink starts
// where it does at 120 (60 - half its width).
TEST_F(Painting, ThePrintedCaptionStartsAtTheCentredPosition)
{
    struct Case {
        int32_t width;
        Rect ink;
    };
    const Case cases[] = {{121, {43, 4, 78, 12}}, {122, {44, 4, 79, 12}}, {60, {13, 4, 48, 12}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        configure({1}, 1, c.width, 200);
        std::string faults;
        const HeaderInk ink = headerInk(surface(), 0, headerFace(c.width), faults);
        EXPECT_EQ(faults, "");
        EXPECT_EQ(ink.box, c.ink);
    }
}

TEST_F(Painting, IconsAreCopiedFromTheirOwnCacheCells)
{
    configure({3, 2, 1}, 2, 120, 400);
    // Group 2's items are cells 4 and 5: three items of group 1 come first.
    for (int j = 1; j <= 2; ++j) {
        const MenuItem& item = *menus().Item(2)->MenuItemItem(j);
        EXPECT_EQ(item.Top(), 64 * j - 32 + B);
        EXPECT_EQ(item.Left(), 44);
        const int n = 3 + j;
        EXPECT_EQ(block(surface(), Rect::fromSize(item.Left(), item.Top(), 32, 32)),
                  block(cache(), Rect::fromSize(0, 36 + 32 * n, 32, 32)))
            << "item " << j;
        // The caption is white, printed 4 pixels below the icon.
        bool white = false;
        for (int32_t x = 30; x < 90; ++x)
            for (int32_t y = item.CaptionY(); y < item.CaptionY() + 10; ++y)
                white |= surface().pixel(x, y) == opaque(255, 255, 255);
        EXPECT_TRUE(white) << "item " << j;
    }
}

TEST_F(Painting, AnItemCutByTheClipLineLosesItsCaptionAndTheHeadersBelowStayWhole)
{
    // 2 groups, group 1 current, 120 × 280: the clip line is 262. Item 4's
    // icon starts at 224 and is whole; item 5's starts at 288, below it.
    configure({5, 1}, 1, 120, 280);
    const int32_t clip = 262;
    const MenuItem& item4 = *menus().Item(1)->MenuItemItem(4);
    ASSERT_EQ(item4.Top(), 224);
    ASSERT_TRUE(item4.IsPainted());
    // Item 4's caption (from 260) crosses the clip line: printed through a region ending there.
    EXPECT_EQ(item4.BorderRect().bottom, 258);
    std::string faults;
    EXPECT_EQ(headerInk(surface(), clip, headerFace(120), faults).box, CaptionInkAt120);
    EXPECT_EQ(faults, "") << "nothing drawn over the bottom header";
    const MenuItem& item5 = *menus().Item(1)->MenuItemItem(5);
    EXPECT_FALSE(item5.IsPainted());
    EXPECT_TRUE(menus().Item(1)->DownArrow().IsDisplayed());
}

TEST_F(Painting, AnIconCrossingTheClipLineIsCutThere)
{
    // 120 × 250, 2 groups: clip line 232. Item 4's icon (224..255) is cut after 8 rows.
    configure({4, 1}, 1, 120, 250);
    const MenuItem& item = *menus().Item(1)->MenuItemItem(4);
    ASSERT_EQ(item.Top(), 224);
    EXPECT_TRUE(item.IsPainted());
    EXPECT_EQ(item.HitRect().bottom, 232);
    EXPECT_EQ(item.BorderRect().bottom, 232);
    EXPECT_EQ(block(surface(), Rect::fromSize(44, 224, 32, 8)), block(cache(), Rect::fromSize(0, 36 + 32 * 4, 32, 8)));
    std::string faults;
    EXPECT_EQ(headerInk(surface(), 232, headerFace(120), faults).box, CaptionInkAt120);
    EXPECT_EQ(faults, "");
}

TEST_F(Painting, ArrowsFollowWhetherItemsFitAndWhetherAnyAreScrolledOut)
{
    configure({1, 10, 1, 1}, 2, 120, 300);
    const Shelf& group = *menus().Item(2);
    ASSERT_TRUE(group.DownArrow().IsDisplayed()) << "items below the clip line";
    EXPECT_FALSE(group.UpArrow().IsDisplayed());
    // The down arrow: 6 pixels in from the right, its bottom 8 above the first bottom header.
    const Rect down = group.DownArrow().ArrowRect();
    EXPECT_EQ(down, (Rect{98, 240, 114, 256}));
    EXPECT_EQ(hex(surface().pixel(98, 240)), "#DFDFDF") << "raised edge, outer top-left";
    EXPECT_EQ(hex(surface().pixel(113, 255)), "#000000") << "raised edge, outer bottom-right";
    EXPECT_EQ(hex(surface().pixel(99, 241)), "#FFFFFF") << "raised edge, inner top-left";
    bool black = false;
    for (int32_t y = down.top + 2; y < down.bottom - 2; ++y)
        for (int32_t x = down.left + 2; x < down.right - 2; ++x)
            black |= surface().pixel(x, y) == opaque(0, 0, 0);
    EXPECT_TRUE(black) << "the arrow picture is drawn inside the edge";

    configure({1, 2, 1, 1}, 2, 120, 300);
    EXPECT_FALSE(menus().Item(2)->DownArrow().IsDisplayed()) << "everything fits";
    EXPECT_EQ(surface().pixel(105, 248), Shadow) << "the hidden arrow's place is background again";
}

TEST_F(Painting, AGroupWithoutItemsShowsTheDownArrow)
{
    configure({0, 1}, 1, 120, 300);
    EXPECT_TRUE(menus().Item(1)->DownArrow().IsDisplayed());
}

// After a switch, the surface must be exactly what a static paint of the new
// state on an erased surface gives: the headers moved as pixels to their
// places, the item area blank under the new items.
class GroupSwitch : public ControlFixture, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(GroupSwitch, EndsExactlyWhereAStaticPaintWouldPutEverything)
{
    const auto [from, to] = GetParam();
    configure({3, 2, 4, 1}, from, 120, 300);
    const int g = 4;
    const int top = std::min(from, to) * B;
    const int bottom = std::max(300 - (g - from) * B, 300 - (g - to) * B);
    const std::vector<Pixel> above = rows(surface(), 0, top);
    const std::vector<Pixel> below = rows(surface(), bottom, 300 - bottom);

    Rect written{120, 300, 0, 0};
    drawingSurface().setDamageListener([&](const Rect& r) {
        written = Rect{std::min(written.left, r.left), std::min(written.top, r.top), std::max(written.right, r.right),
                       std::max(written.bottom, r.bottom)};
    });
    control().setMenuCur(to);
    drawingSurface().setDamageListener({});
    EXPECT_GE(written.top, top) << "nothing written above the fixed header";
    EXPECT_LE(written.bottom, bottom) << "nothing written below the bottom stack's fixed edge";
    EXPECT_EQ(rowsDiffer(surface(), 0, above), "");
    EXPECT_EQ(rowsDiffer(surface(), bottom, below), "");

    const std::vector<Pixel> animated = rows(surface(), 0, 300);
    host.expose();
    EXPECT_EQ(rowsDiffer(surface(), 0, animated), "") << "from " << from << " to " << to;
}

INSTANTIATE_TEST_SUITE_P(Directions, GroupSwitch,
                         ::testing::Values(std::pair{1, 3}, std::pair{3, 1}, std::pair{1, 4}, std::pair{4, 1},
                                           std::pair{2, 3}, std::pair{3, 2}));

TEST_F(Painting, TheCacheStripHoldsTheFaceAPlainBandAndTheCells)
{
    configure({2, 0, 3}, 1, 120, 300);
    control().SetupCache();
    const Surface& strip = cache();
    ASSERT_EQ(privateOf(control()).picCache().pixelHeight(), 6 * 32 + 36);
    // The face is DrawEdge's raised edge with a filled middle.
    Surface expected(120, 18, Shadow);
    DeviceContext dc(expected);
    DrawEdge(&dc, Rect{0, 0, 120, 18}, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    EXPECT_EQ(rows(strip, 0, 18), rows(expected, 0, 18));
    for (int32_t y = 18; y < 68; ++y)
        for (int32_t x = 0; x < 120; x += 3)
            ASSERT_EQ(strip.pixel(x, y), Shadow) << x << "," << y;
    // Five cells from row 68, each holding the built-in icon; right of them background.
    const std::vector<Pixel> first = block(strip, Rect::fromSize(0, 68, 32, 32));
    EXPECT_NE(first, std::vector<Pixel>(32 * 32, Shadow));
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(block(strip, Rect::fromSize(0, 36 + 32 * n, 32, 32)), first) << "cell " << n;
        EXPECT_EQ(strip.pixel(40, 36 + 32 * n + 10), Shadow);
    }
}

} // namespace
} // namespace stacklet::testing
