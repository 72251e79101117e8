/*
 * These tests check DrawEdge pixel by pixel: which colour its rings, corners and middle get, and
 * that nothing outside the rectangle, clip or surface is touched. Most of them draw on a surface
 * filled with Background through a context that uses a colour table with differing entries, then
 * compare the result with probe points, letter pictures or a larger unclipped drawing. Others
 * check the damage the surface reports, the default colours and the refusal of a null context. A
 * side is one pixel thick per ring, and the bottom and right sides own the corners they share with
 * the top and left.
 */
#include "platform/draw/PixelCheck.h"
#include "stacklet/platform/Gdi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace stacklet {
namespace {

using test::describe;
using test::hex;
using test::samePixels;

// Its red of 0x01 and blue of 0x03 differ from those of the five table entries used below, so an
// unpainted pixel cannot pass for a painted one.
constexpr Pixel Background = opaque(0x01, 0x02, 0x03);
// Indices into the system colour table, not colours; they must go through color() to give a pixel.
constexpr uint32_t ButtonFace = 15, ButtonShadow = 16, ButtonHighlight = 20, DarkShadow3D = 21, Light3D = 22;

// A colour table whose entries all differ, so that a side painted from the
// wrong index shows even where the classic scheme repeats a colour.
const SystemColors& distinctColors()
{
    // Built on the first call and kept for the whole run, so the address handed to the contexts
    // stays valid.
    static const SystemColors colors = [] {
        SystemColors table;
        // Blue rises by one per index, which alone keeps the entries apart. Index 15 gives red
        // 0x10 + 105 = 0x79, green 0xF0 - 75 = 0xA5 and blue 0x4F.
        for (uint32_t i = 0; i < SystemColors::Count; ++i)
            table.setColor(i, opaque(uint8_t(0x10 + i * 7), uint8_t(0xF0 - i * 5), uint8_t(0x40 + i)));
        return table;
    }();
    return colors;
}

// Prints the whole call, so a failure inside the nested loops can be repeated by hand.
std::string describeDraw(const Rect& rect, uint32_t edge, uint32_t flags)
{
    return "DrawEdge on " + describe(rect) + " edge " + std::to_string(edge) + " flags " + hex(flags);
}

// --- Points of interest on a 14 x 12 surface around the rectangle (2, 2, 12, 10) ---

enum class Role { OuterTopLeft, OuterBottomRight, InnerTopLeft, InnerBottomRight, Middle, Untouched };

const char* name(Role role)
{
    switch (role) {
    case Role::OuterTopLeft: return "outer top/left";
    case Role::OuterBottomRight: return "outer bottom/right";
    case Role::InnerTopLeft: return "inner top/left";
    case Role::InnerBottomRight: return "inner bottom/right";
    case Role::Middle: return "middle";
    case Role::Untouched: return "untouched";
    }
    // Reached only for a value that is not an enumerator. Leaving out a default case lets
    // compilers warn when a new role has no name here.
    return "?";
}

// What a point shows with two rings and with one ring (which lies on the border).
struct Probe {
    const char* where;
    Point point;
    // The role when the edge has an outer and an inner ring.
    Role twoRings;
    // The role when the edge has a single ring. Points one pixel further in then belong to the
    // middle, so this column holds no inner role in either table.
    Role oneRing;
};

using R = Role;

// The rectangle's last column is 11 and its last row 9, so the outer ring runs through columns 2
// and 11 and rows 2 and 9, and the inner one through columns 3 and 10 and rows 3 and 8. The
// top-right and bottom-left corners expect the bottom/right colour in both rings. The untouched
// points lie directly beside the rectangle, where an error of one pixel would show first.
const std::vector<Probe> allSidesProbes = {
    {"top-left corner", {2, 2}, R::OuterTopLeft, R::OuterTopLeft},
    {"top midpoint", {7, 2}, R::OuterTopLeft, R::OuterTopLeft},
    {"top-right corner", {11, 2}, R::OuterBottomRight, R::OuterBottomRight},
    {"right midpoint", {11, 6}, R::OuterBottomRight, R::OuterBottomRight},
    {"bottom-right corner", {11, 9}, R::OuterBottomRight, R::OuterBottomRight},
    {"bottom midpoint", {7, 9}, R::OuterBottomRight, R::OuterBottomRight},
    {"bottom-left corner", {2, 9}, R::OuterBottomRight, R::OuterBottomRight},
    {"left midpoint", {2, 6}, R::OuterTopLeft, R::OuterTopLeft},
    {"inner top-left corner", {3, 3}, R::InnerTopLeft, R::Middle},
    {"inner top midpoint", {7, 3}, R::InnerTopLeft, R::Middle},
    {"inner top-right corner", {10, 3}, R::InnerBottomRight, R::Middle},
    {"inner right midpoint", {10, 6}, R::InnerBottomRight, R::Middle},
    {"inner bottom-right corner", {10, 8}, R::InnerBottomRight, R::Middle},
    {"inner bottom midpoint", {7, 8}, R::InnerBottomRight, R::Middle},
    {"inner bottom-left corner", {3, 8}, R::InnerBottomRight, R::Middle},
    {"inner left midpoint", {3, 6}, R::InnerTopLeft, R::Middle},
    {"just inside top-left", {4, 4}, R::Middle, R::Middle},
    {"just inside top-right", {9, 4}, R::Middle, R::Middle},
    {"just inside bottom-right", {9, 7}, R::Middle, R::Middle},
    {"just inside bottom-left", {4, 7}, R::Middle, R::Middle},
    {"left of top-left", {1, 2}, R::Untouched, R::Untouched},
    {"above top-left", {2, 1}, R::Untouched, R::Untouched},
    {"right of top-right", {12, 2}, R::Untouched, R::Untouched},
    {"above top-right", {11, 1}, R::Untouched, R::Untouched},
    {"right of bottom-right", {12, 9}, R::Untouched, R::Untouched},
    {"below bottom-right", {11, 10}, R::Untouched, R::Untouched},
    {"below bottom-left", {2, 10}, R::Untouched, R::Untouched},
    {"left of bottom-left", {1, 9}, R::Untouched, R::Untouched},
    {"above top midpoint", {7, 1}, R::Untouched, R::Untouched},
    {"below bottom midpoint", {7, 10}, R::Untouched, R::Untouched},
};

// Without a bottom side the rings' sides run down to the rectangle's last row.
const std::vector<Probe> noBottomProbes = {
    {"top-left corner", {2, 2}, R::OuterTopLeft, R::OuterTopLeft},
    {"top midpoint", {7, 2}, R::OuterTopLeft, R::OuterTopLeft},
    {"top-right corner", {11, 2}, R::OuterBottomRight, R::OuterBottomRight},
    {"right midpoint", {11, 6}, R::OuterBottomRight, R::OuterBottomRight},
    {"bottom-right corner", {11, 9}, R::OuterBottomRight, R::OuterBottomRight},
    {"bottom midpoint", {7, 9}, R::Middle, R::Middle},
    {"bottom-left corner", {2, 9}, R::OuterTopLeft, R::OuterTopLeft},
    {"left midpoint", {2, 6}, R::OuterTopLeft, R::OuterTopLeft},
    {"inner top-left corner", {3, 3}, R::InnerTopLeft, R::Middle},
    {"inner top midpoint", {7, 3}, R::InnerTopLeft, R::Middle},
    {"inner top-right corner", {10, 3}, R::InnerBottomRight, R::Middle},
    {"inner right midpoint", {10, 6}, R::InnerBottomRight, R::Middle},
    {"inner right at the last row", {10, 9}, R::InnerBottomRight, R::Middle},
    {"inner left at the last row", {3, 9}, R::InnerTopLeft, R::Middle},
    {"inner left midpoint", {3, 6}, R::InnerTopLeft, R::Middle},
    {"just inside top-left", {4, 4}, R::Middle, R::Middle},
    {"just inside top-right", {9, 4}, R::Middle, R::Middle},
    {"just inside at the last row", {4, 9}, R::Middle, R::Middle},
    {"left of bottom-left", {1, 9}, R::Untouched, R::Untouched},
    {"below bottom-left", {2, 10}, R::Untouched, R::Untouched},
    {"below bottom-right", {11, 10}, R::Untouched, R::Untouched},
    {"right of bottom-right", {12, 9}, R::Untouched, R::Untouched},
    {"above top-right", {11, 1}, R::Untouched, R::Untouched},
    {"left of top-left", {1, 2}, R::Untouched, R::Untouched},
};

struct EdgeKind {
    const char* name;
    uint32_t edge;
    // Chooses between the twoRings and oneRing columns of the probes, so it must be 1 or 2.
    int rings;
    // The inner pair is 0 for a single ring and is not looked up then, because no oneRing role is
    // an inner one.
    uint32_t outerTopLeft, outerBottomRight, innerTopLeft, innerBottomRight; // system colour indices
};

// An inner border drawn alone lies on the rectangle's border, so its colours stand in the outer
// columns. In the combined edges the same pair moves to the inner columns: highlight and shadow
// for raised, dark shadow and light for sunken.
const EdgeKind edgeKinds[] = {
    {"raised outer", BDR_RAISEDOUTER, 1, Light3D, DarkShadow3D, 0, 0},
    {"sunken outer", BDR_SUNKENOUTER, 1, ButtonShadow, ButtonHighlight, 0, 0},
    {"raised inner alone", BDR_RAISEDINNER, 1, ButtonHighlight, ButtonShadow, 0, 0},
    {"sunken inner alone", BDR_SUNKENINNER, 1, DarkShadow3D, Light3D, 0, 0},
    {"raised", EDGE_RAISED, 2, Light3D, DarkShadow3D, ButtonHighlight, ButtonShadow},
    {"sunken", EDGE_SUNKEN, 2, ButtonShadow, ButtonHighlight, DarkShadow3D, Light3D},
};

Pixel expectedPixel(const EdgeKind& kind, uint32_t flags, Role role)
{
    const SystemColors& colors = distinctColors();
    switch (role) {
    case Role::OuterTopLeft: return colors.color(kind.outerTopLeft);
    case Role::OuterBottomRight: return colors.color(kind.outerBottomRight);
    case Role::InnerTopLeft: return colors.color(kind.innerTopLeft);
    case Role::InnerBottomRight: return colors.color(kind.innerBottomRight);
    // Without BF_MIDDLE the inside must keep what was there before, so Middle and Untouched then
    // expect the same pixel.
    case Role::Middle: return (flags & BF_MIDDLE) ? colors.color(ButtonFace) : Background;
    case Role::Untouched: return Background;
    }
    return Background;
}

TEST(DrawEdge, EveryEdgeAndFlagSetColoursCornersMidpointsAndNeighbours)
{
    const Rect rect{2, 2, 12, 10};
    struct FlagSet {
        uint32_t flags;
        const std::vector<Probe>* probes;
    };
    // Leaving out the bottom side needs its own probes, because the sides then reach the last row:
    // (2, 9) changes from the bottom/right colour to the top/left one, and (7, 9) becomes middle.
    const FlagSet flagSets[] = {
        {BF_RECT, &allSidesProbes},
        {BF_LEFT | BF_TOP | BF_RIGHT, &noBottomProbes},
        {BF_RECT | BF_MIDDLE, &allSidesProbes},
    };
    for (const EdgeKind& kind : edgeKinds) {
        for (const FlagSet& set : flagSets) {
            // A new surface for each combination keeps the paint of an earlier draw from hiding a
            // side that is missing in this one.
            Surface surface(14, 12, Background);
            DeviceContext dc(surface, &distinctColors());
            ASSERT_TRUE(DrawEdge(&dc, rect, kind.edge, set.flags));
            for (const Probe& probe : *set.probes) {
                const Role role = kind.rings == 2 ? probe.twoRings : probe.oneRing;
                const Pixel expected = expectedPixel(kind, set.flags, role);
                const Pixel actual = surface.pixel(probe.point.x, probe.point.y);
                EXPECT_EQ(actual, expected)
                    << kind.name << ": " << describeDraw(rect, kind.edge, set.flags) << ", " << probe.where << " ("
                    << probe.point.x << ", " << probe.point.y << ") should be " << name(role) << " " << hex(expected)
                    << ", is " << hex(actual);
            }
        }
    }
}

// Draws a picture given as rows of letters: . untouched, F face, L 3-D light,
// D dark shadow, H highlight, S shadow.
Surface picture(const std::vector<const char*>& rows)
{
    const SystemColors& colors = distinctColors();
    // The first row sets the width, so there must be at least one row, and no later row may be
    // shorter or the loop would read past its end.
    Surface surface{int32_t(std::string(rows[0]).size()), int32_t(rows.size()), Background};
    for (int32_t y = 0; y < surface.height(); ++y) {
        for (int32_t x = 0; x < surface.width(); ++x) {
            switch (rows[size_t(y)][x]) {
            case 'F': surface.setPixel(x, y, colors.color(ButtonFace)); break;
            case 'L': surface.setPixel(x, y, colors.color(Light3D)); break;
            case 'D': surface.setPixel(x, y, colors.color(DarkShadow3D)); break;
            case 'H': surface.setPixel(x, y, colors.color(ButtonHighlight)); break;
            case 'S': surface.setPixel(x, y, colors.color(ButtonShadow)); break;
            default: break;
            }
        }
    }
    return surface;
}

TEST(DrawEdge, WholePicturesOfARaisedFaceAndASunkenOpenBottom)
{
    struct Case {
        Rect rect;
        uint32_t edge, flags;
        std::vector<const char*> expected;
    };
    // The first picture is a 10 x 10 face on an 11 x 11 surface; its top row ends in D because the
    // right side owns that corner, and the dots show the column and row just outside. The second
    // has no bottom, so its sides run on to the last row and its middle stays untouched. In the
    // fourth, with neither left nor right side, the face colour reaches both ends of rows 1 and 2.
    const Case cases[] = {
        {Rect{0, 0, 10, 10}, EDGE_RAISED, BF_RECT | BF_MIDDLE,
         {"LLLLLLLLLD.", "LHHHHHHHSD.", "LHFFFFFFSD.", "LHFFFFFFSD.", "LHFFFFFFSD.", "LHFFFFFFSD.", "LHFFFFFFSD.",
          "LHFFFFFFSD.", "LSSSSSSSSD.", "DDDDDDDDDD.", "..........."}},
        {Rect{1, 1, 9, 7}, EDGE_SUNKEN, BF_LEFT | BF_TOP | BF_RIGHT,
         {"..........", ".SSSSSSSH.", ".SDDDDDLH.", ".SD....LH.", ".SD....LH.", ".SD....LH.", ".SD....LH.",
          ".........."}},
        {Rect{1, 1, 6, 5}, BDR_SUNKENINNER, BF_RECT,
         {".......", ".DDDDL.", ".D...L.", ".D...L.", ".LLLLL.", "......."}},
        {Rect{0, 0, 5, 4}, BDR_RAISEDOUTER, BF_TOP | BF_BOTTOM | BF_MIDDLE,
         {"LLLLL", "FFFFF", "FFFFF", "DDDDD"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(describeDraw(c.rect, c.edge, c.flags));
        const Surface expected = picture(c.expected);
        // Takes its size from the picture, since samePixels fails at once when the sizes differ.
        Surface surface(expected.width(), expected.height(), Background);
        DeviceContext dc(surface, &distinctColors());
        EXPECT_TRUE(DrawEdge(&dc, c.rect, c.edge, c.flags));
        EXPECT_TRUE(samePixels(expected, surface));
    }
}

TEST(DrawEdge, StaysInsideRectanglesTooSmallForItsRings)
{
    // Two rings need four pixels in each direction, two per side, so widths and heights from 0 to
    // 3 make opposite sides meet or overlap. Only containment is checked, not what the inside
    // looks like. An empty rectangle must still return true while writing nothing, because
    // PtInRect then holds for no point.
    for (int32_t width = 0; width <= 4; ++width) {
        for (int32_t height = 0; height <= 4; ++height) {
            for (const uint32_t edge : {BDR_RAISEDOUTER, EDGE_RAISED, EDGE_SUNKEN}) {
                for (const uint32_t flags : {BF_RECT | BF_MIDDLE, BF_LEFT | BF_TOP | BF_RIGHT}) {
                    // The largest size ends before column and row 7, which leaves at least three
                    // pixels on every side where a stray write would be seen.
                    const Rect rect = Rect::fromSize(3, 3, width, height);
                    Surface surface(10, 10, Background);
                    DeviceContext dc(surface, &distinctColors());
                    EXPECT_TRUE(DrawEdge(&dc, rect, edge, flags));
                    for (int32_t y = 0; y < 10; ++y) {
                        for (int32_t x = 0; x < 10; ++x) {
                            if (!PtInRect(rect, Point{x, y})) {
                                EXPECT_EQ(surface.pixel(x, y), Background)
                                    << describeDraw(rect, edge, flags) << " wrote (" << x << ", " << y << ") outside";
                            }
                        }
                    }
                }
            }
        }
    }
}

// Drawing through a clip gives the unclipped picture inside the clip and nothing outside.
TEST(DrawEdge, HonoursTheClipAndTheSurfaceEdges)
{
    struct Case {
        const char* what;
        Rect rect;
        std::optional<Rect> clip;
    };
    // The second clip lets through the single pixel (3, 3), and the third reaches beyond the
    // surface as well as the rectangle. The last two cases have no clip, so there the surface's
    // own edges do the cutting.
    const Case cases[] = {
        {"clip through the middle", Rect{2, 2, 12, 10}, Rect{5, 0, 9, 7}},
        {"clip on the inner ring's corner", Rect{2, 2, 12, 10}, Rect{3, 3, 4, 4}},
        {"clip on the outer ring's bottom-right", Rect{2, 2, 12, 10}, Rect{10, 8, 20, 20}},
        {"clip beside the rectangle", Rect{2, 2, 12, 10}, Rect{12, 0, 14, 12}},
        {"rectangle off the top-left", Rect{-3, -2, 6, 5}, {}},
        {"rectangle off the bottom-right", Rect{8, 6, 20, 20}, {}},
    };
    for (const Case& c : cases) {
        for (const uint32_t edge : {EDGE_RAISED, EDGE_SUNKEN, BDR_SUNKENINNER}) {
            SCOPED_TRACE(std::string(c.what) + ": " + describeDraw(c.rect, edge, BF_RECT | BF_MIDDLE) +
                         (c.clip ? " clipped to " + describe(*c.clip) : std::string()));
            // The same edge drawn unclipped on a surface with room all round.
            constexpr int32_t Margin = 10;
            // The margin of 10 makes this surface 34 x 32. The rectangles that leave the small
            // surface then fit: (-3, -2, 6, 5) moves to (7, 8, 16, 15) and (8, 6, 20, 20) to (18,
            // 16, 30, 30).
            Surface roomy(14 + 2 * Margin, 12 + 2 * Margin, Background);
            DeviceContext roomyDc(roomy, &distinctColors());
            // The comparison below means nothing if this reference drawing failed, so the test
            // stops here in that case.
            ASSERT_TRUE(DrawEdge(&roomyDc, c.rect.translated(Margin, Margin), edge, BF_RECT | BF_MIDDLE));

            // Cuts the small surface's window out of the roomy one: pixel (x, y) comes from (x +
            // 10, y + 10), and pixels outside the clip stay Background. A clipped edge must
            // therefore look like a cut piece of the whole edge, not like a smaller edge fitted to
            // the clip.
            Surface expected(14, 12, Background);
            for (int32_t y = 0; y < 12; ++y)
                for (int32_t x = 0; x < 14; ++x)
                    if (!c.clip || PtInRect(*c.clip, Point{x, y}))
                        expected.setPixel(x, y, roomy.pixel(x + Margin, y + Margin));

            Surface surface(14, 12, Background);
            DeviceContext dc(surface, &distinctColors());
            dc.setClip(c.clip);
            EXPECT_TRUE(DrawEdge(&dc, c.rect, edge, BF_RECT | BF_MIDDLE));
            EXPECT_TRUE(samePixels(expected, surface));
        }
    }
}

TEST(DrawEdge, ReportsTheAreaWrittenAsDamage)
{
    struct Case {
        Rect rect;
        uint32_t edge, flags;
        std::optional<Rect> clip;
        // The reports expected, in order. An empty list means the draw must report nothing,
        // although it still returns true.
        std::vector<Rect> damage;
    };
    // Damage is one rectangle around what was really painted, not one per side and not simply the
    // rectangle cut by the clip. With the clip (4, 0, 8, 5) only the two top rows of the rings, 2
    // and 3, are inside, so the report is (4, 2, 8, 4) and stops short of row 4. The clip (5, 5,
    // 8, 7) lies wholly in the unpainted middle, and edge 0 has no ring, so neither reports
    // anything.
    const Case cases[] = {
        {Rect{2, 2, 12, 10}, EDGE_RAISED, BF_RECT, {}, {Rect{2, 2, 12, 10}}},
        {Rect{2, 2, 12, 10}, BDR_SUNKENINNER, BF_LEFT | BF_TOP | BF_RIGHT, {}, {Rect{2, 2, 12, 10}}},
        {Rect{2, 2, 12, 10}, BDR_RAISEDOUTER, BF_TOP, {}, {Rect{2, 2, 12, 3}}},
        {Rect{-4, 5, 6, 20}, EDGE_RAISED, BF_RECT | BF_MIDDLE, {}, {Rect{0, 5, 6, 12}}},
        {Rect{2, 2, 12, 10}, EDGE_SUNKEN, BF_RECT, Rect{4, 0, 8, 5}, {Rect{4, 2, 8, 4}}},
        {Rect{2, 2, 12, 10}, EDGE_SUNKEN, BF_RECT, Rect{5, 5, 8, 7}, {}},
        {Rect{2, 2, 12, 10}, 0, BF_RECT, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(describeDraw(c.rect, c.edge, c.flags) + (c.clip ? " clipped to " + describe(*c.clip) : ""));
        Surface surface(14, 12, Background);
        std::vector<Rect> damage;
        surface.setDamageListener([&damage](const Rect& rect) { damage.push_back(rect); });
        DeviceContext dc(surface, &distinctColors());
        dc.setClip(c.clip);
        EXPECT_TRUE(DrawEdge(&dc, c.rect, c.edge, c.flags));
        // The sizes must match before the loop, which uses the same index for both lists.
        ASSERT_EQ(damage.size(), c.damage.size());
        for (size_t i = 0; i < damage.size(); ++i)
            EXPECT_EQ(damage[i], c.damage[i]) << describe(damage[i]) << ", expected " << describe(c.damage[i]);
    }
}

TEST(DrawEdge, TakesItsColoursFromTheContextAndRefusesAMissingOne)
{
    Surface surface(6, 6, Background);
    // No table is given here, so the colours must come from SystemColors::classic().
    DeviceContext dc(surface);
    EXPECT_TRUE(DrawEdge(&dc, Rect{0, 0, 6, 6}, BDR_RAISEDOUTER, BF_RECT));
    EXPECT_EQ(surface.pixel(0, 0), SystemColors::classic().color(Light3D)) << hex(surface.pixel(0, 0));
    // (5, 5) is the last pixel inside the rectangle and belongs to the bottom/right side.
    EXPECT_EQ(surface.pixel(5, 5), SystemColors::classic().color(DarkShadow3D)) << hex(surface.pixel(5, 5));
    EXPECT_FALSE(DrawEdge(nullptr, Rect{0, 0, 6, 6}, BDR_RAISEDOUTER, BF_RECT));
}

} // namespace
} // namespace stacklet
