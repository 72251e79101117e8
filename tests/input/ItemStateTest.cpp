// The item border state machine, row by row: the state before, the event,
// what lands on the surface and the state after.

#include "model/MenuItem.h"
#include "stacklet/platform/Gdi.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace stacklet {
namespace {

constexpr OleColor MarkerColor = 0x0000FF; // red, as &H00BBGGRR
constexpr Pixel Marker = opaque(255, 0, 0);
constexpr Pixel Shadow = opaque(0x80, 0x80, 0x80);

enum class Look { Untouched, Sunken, Raised, Erased };

std::string lookName(Look look)
{
    switch (look) {
    case Look::Untouched: return "untouched";
    case Look::Sunken: return "sunken";
    case Look::Raised: return "raised";
    case Look::Erased: return "erased";
    }
    return "?";
}

// One painted item on a small surface: icon at (14, 32), border ring (12, 30, 48, 66).
class ItemOnSurface {
public:
    ItemOnSurface() : m_surface("surface", nullptr)
    {
        m_surface.setScaleMode(ScaleModes::Pixels);
        m_surface.setPixelSize(60, 120);
        m_item.setIndex(1);
        m_item.setButtonHeight(18);
        m_item.setCaption("Item");
        m_item.setParent(&m_surface);
        m_item.PaintButton(1, 0, 1, 200);
    }

    MenuItem& item() { return m_item; }
    Point inside() const { return {30, 40}; }
    Point outside() const { return {2, 2}; }

    // Paints the border ring in a marker colour, so that every change to it shows.
    void markRing()
    {
        const Rect r = m_item.BorderRect();
        m_surface.Line(float(r.left), float(r.top), float(r.right - 1), float(r.bottom - 1), MarkerColor, LineStyle::Box);
    }

    // What the ring shows now, read at its top-left and bottom-right corners.
    Look look() const
    {
        const Rect r = m_item.BorderRect();
        const Pixel topLeft = m_surface.surface().pixel(r.left, r.top);
        const Pixel bottomRight = m_surface.surface().pixel(r.right - 1, r.bottom - 1);
        if (topLeft == Marker && bottomRight == Marker)
            return Look::Untouched;
        if (topLeft == Shadow && bottomRight == Shadow)
            return Look::Erased;
        // Sunken inner: dark shadow top-left, 3-D light bottom-right; raised outer: the other way round.
        if (topLeft == opaque(0, 0, 0) && bottomRight == opaque(0xDF, 0xDF, 0xDF))
            return Look::Sunken;
        if (topLeft == opaque(0xDF, 0xDF, 0xDF) && bottomRight == opaque(0, 0, 0))
            return Look::Raised;
        ADD_FAILURE() << "unexpected ring colours " << std::hex << topLeft << " / " << bottomRight;
        return Look::Untouched;
    }

private:
    PictureBox m_surface;
    MenuItem m_item;
};

struct Row {
    int16_t code;
    bool hit;
    int32_t stateBefore;
    bool pressedBefore;
    Look drawn;
    int32_t stateAfter;
    bool pressedAfter;
};

std::ostream& operator<<(std::ostream& out, const Row& row)
{
    return out << "code " << row.code << (row.hit ? " hit" : " miss") << ", State " << row.stateBefore
               << (row.pressedBefore ? " pressed" : "");
}

class ItemStateMachine : public ::testing::TestWithParam<Row> {};

TEST_P(ItemStateMachine, DrawsAndMovesAsTabled)
{
    const Row& row = GetParam();
    ItemOnSurface fixture;
    MenuItem& item = fixture.item();
    // IsPressed is only ever set by a press on the item; State is then put as the row needs it.
    if (row.pressedBefore)
        item.HitTest(-1, fixture.inside().x, fixture.inside().y);
    item.setState(row.stateBefore);
    ASSERT_EQ(item.IsPressed(), row.pressedBefore);
    fixture.markRing();

    const Point at = row.hit ? fixture.inside() : fixture.outside();
    EXPECT_EQ(item.HitTest(row.code, at.x, at.y), row.hit);
    EXPECT_EQ(lookName(fixture.look()), lookName(row.drawn)) << row;
    EXPECT_EQ(item.State(), row.stateAfter) << row;
    EXPECT_EQ(item.IsPressed(), row.pressedAfter) << row;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ItemStateMachine,
    ::testing::Values(
        // A press on the item sinks it, unless it is sunken already.
        Row{-1, true, 0, false, Look::Sunken, -1, true}, Row{-1, true, 1, false, Look::Sunken, -1, true},
        Row{-1, true, -1, true, Look::Untouched, -1, true}, Row{-1, true, -1, false, Look::Untouched, -1, false},
        // Moving onto it raises it, or sinks it again while the press lasts.
        Row{0, true, 0, false, Look::Raised, 1, false}, Row{0, true, 0, true, Look::Sunken, -1, true},
        Row{0, true, 1, false, Look::Untouched, 1, false}, Row{0, true, -1, true, Look::Untouched, -1, true},
        // Releasing on it raises it and ends the press.
        Row{1, true, -1, true, Look::Raised, 1, false}, Row{1, true, 0, true, Look::Raised, 1, false},
        Row{1, true, 1, true, Look::Untouched, 1, false},
        // Presses and releases elsewhere erase a border and end the press.
        Row{-1, false, 1, false, Look::Erased, 0, false}, Row{1, false, -1, true, Look::Erased, 0, false},
        Row{-1, false, 0, true, Look::Untouched, 0, false}, Row{1, false, 0, false, Look::Untouched, 0, false},
        // Moving off erases the border but keeps the press.
        Row{0, false, -1, true, Look::Erased, 0, true}, Row{0, false, 1, false, Look::Erased, 0, false},
        Row{0, false, 0, true, Look::Untouched, 0, true}));

TEST(ItemStateMachine, AnUnpaintedItemIsNeverHitAndKeepsItsState)
{
    ItemOnSurface fixture;
    MenuItem& item = fixture.item();
    item.setState(1);
    item.PaintButton(2, 0, 1, 200); // scrolled out above the first shown item
    fixture.markRing();
    EXPECT_FALSE(item.HitTest(-1, fixture.inside().x, fixture.inside().y));
    EXPECT_EQ(item.State(), 1);
    EXPECT_FALSE(item.IsPressed());
    EXPECT_EQ(lookName(fixture.look()), lookName(Look::Untouched));
}

TEST(ItemBorder, ACutItemGetsThreeSidesAndTheEraseSparesTheClipRow)
{
    PictureBox surface("surface", nullptr);
    surface.setScaleMode(ScaleModes::Pixels);
    surface.setPixelSize(60, 120);
    surface.surface().fill(surface.surface().bounds(), Marker);
    MenuItem item;
    item.setIndex(1);
    item.setButtonHeight(18);
    item.setParent(&surface);
    item.PaintButton(1, 0, 1, 50); // icon 32..63 cut at the clip line 50
    ASSERT_EQ(item.BorderRect(), (Rect{12, 30, 48, 50}));
    item.DrawBorder(1);
    EXPECT_EQ(surface.surface().pixel(12, 30), opaque(0xDF, 0xDF, 0xDF)) << "top-left";
    EXPECT_EQ(surface.surface().pixel(47, 49), opaque(0, 0, 0)) << "the right side runs to the clip line";
    EXPECT_EQ(surface.surface().pixel(30, 49), Marker) << "no bottom side";
    EXPECT_EQ(surface.surface().pixel(30, 50), Marker);
    item.DrawBorder(0);
    EXPECT_EQ(surface.surface().pixel(12, 30), Shadow);
    EXPECT_EQ(surface.surface().pixel(47, 49), Shadow);
    EXPECT_EQ(surface.surface().pixel(30, 49), Marker) << "the erase leaves the bottom row";
    EXPECT_EQ(surface.surface().pixel(30, 31), Marker) << "nothing inside the ring";
    item.DrawBorder(5);
    EXPECT_EQ(item.State(), 5) << "another value is stored, not drawn";
}

} // namespace
} // namespace stacklet
