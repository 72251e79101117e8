// The scroll arrow's look table and the group's click detection.

#include "model/Shelf.h"
#include "stacklet/platform/Gdi.h"

#include <gtest/gtest.h>

namespace stacklet {
namespace {

// Checks how a scroll arrow draws its border and tracks a press, then how a group turns presses
// into scroll clicks. Events enter as a code, -1 for a press, 0 for a move and 1 for a release,
// together with a point in pixels. Results are read both from the surface's pixels and from the
// arrow's own state. The drawn look and the press flag are separate: moving off a pressed arrow
// raises it again while the press lasts. The click test builds on that flag.
constexpr Pixel Light3D = opaque(0xDF, 0xDF, 0xDF);
constexpr Pixel ButtonShadow = opaque(0x80, 0x80, 0x80);

// A group on a 60 × 120 surface whose up arrow is shown below one header:
// the arrow at (38, 24, 54, 40).
class ArrowFixture : public ::testing::Test {
protected:
    ArrowFixture() : m_surface("surface", nullptr)
    {
        m_surface.setScaleMode(ScaleModes::Pixels);
        m_surface.setPixelSize(60, 120);
        m_group.setControl(&m_surface);
        m_group.setButtonHeight(18);
        // Show works out the rectangle from the surface width and the button height, so both are
        // set before it: left is 60 - 6 - 16 = 38 and top is 18 * 1 + 6 = 24.
        m_group.UpArrow().Show(1);
        m_group.DownArrow().Show(2);
    }

    Arrow& up() { return m_group.UpArrow(); }
    // 1 raised, -1 pressed, read at the outer top-left corner.
    int32_t look(const Arrow& arrow) const
    {
        // Only meaningful while the arrow is displayed: the erased background has the same colour
        // as a pressed corner, so a hidden arrow would also read as -1.
        const Pixel corner = m_surface.surface().pixel(arrow.ArrowRect().left, arrow.ArrowRect().top);
        return corner == Light3D ? 1 : corner == ButtonShadow ? -1 : 0;
    }
    Point on(const Arrow& arrow) const { return {arrow.ArrowRect().left + 8, arrow.ArrowRect().top + 8}; }

    // Declared before the group, which is given its address, so that the group is destroyed first.
    PictureBox m_surface;
    Shelf m_group;
};

struct ArrowRow {
    int16_t code;
    // Selects the point, the arrow's centre or (2, 2), and is also the result HitTest must return.
    bool hit;
    bool pressFirst;     // a press on the arrow before the event
    int32_t borderState; // the look drawn before the event
    int32_t lookAfter;
    bool pressedAfter;
};

class ArrowLooks : public ArrowFixture, public ::testing::WithParamInterface<ArrowRow> {};

TEST_P(ArrowLooks, FollowTheTable)
{
    const ArrowRow& row = GetParam();
    const Point inside = on(up());
    // The press comes before DrawBorder because it draws the pressed look itself. In the third row
    // the press leaves -1, DrawBorder(1) raises the arrow without ending the press, and the move
    // then sinks it again.
    if (row.pressFirst)
        up().HitTest(-1, inside.x, inside.y);
    up().DrawBorder(int16_t(row.borderState));
    const Point at = row.hit ? inside : Point{2, 2};
    EXPECT_EQ(up().HitTest(row.code, at.x, at.y), row.hit);
    EXPECT_EQ(look(up()), row.lookAfter) << "code " << row.code << " hit " << row.hit << " state " << row.borderState;
    EXPECT_EQ(up().BorderState(), row.lookAfter);
    EXPECT_EQ(up().IsPressed(), row.pressedAfter) << "code " << row.code << " hit " << row.hit;
}

// A move off the arrow raises it and keeps the press, while a release off it ends the press and
// leaves the look alone, so the last row stays at -1.
INSTANTIATE_TEST_SUITE_P(Rows, ArrowLooks,
                         ::testing::Values(ArrowRow{-1, true, false, 1, -1, true}, ArrowRow{-1, true, true, -1, -1, true},
                                           ArrowRow{0, true, true, 1, -1, true}, ArrowRow{0, true, false, 1, 1, false},
                                           ArrowRow{0, true, true, -1, -1, true}, ArrowRow{1, true, true, -1, 1, false},
                                           ArrowRow{1, true, false, 1, 1, false}, ArrowRow{-1, false, false, -1, 1, false},
                                           ArrowRow{-1, false, true, 1, 1, false}, ArrowRow{0, false, true, -1, 1, true},
                                           ArrowRow{0, false, false, 1, 1, false}, ArrowRow{1, false, true, -1, -1, false}));

TEST_F(ArrowFixture, ShowPlacesBothArrowsAndAHiddenArrowIsNeverHit)
{
    EXPECT_EQ(up().ArrowRect(), (Rect{38, 24, 54, 40}));
    EXPECT_EQ(m_group.DownArrow().ArrowRect(), (Rect{38, 78, 54, 94})) << "120 - 6 - 18 * 2";
    EXPECT_TRUE(up().IsDisplayed());
    EXPECT_EQ(look(up()), 1);
    up().Hide();
    EXPECT_FALSE(up().IsDisplayed());
    EXPECT_EQ(m_surface.surface().pixel(38, 24), ButtonShadow);
    const Point inside = on(up());
    EXPECT_FALSE(up().HitTest(-1, inside.x, inside.y));
    EXPECT_FALSE(up().IsPressed());
}

TEST_F(ArrowFixture, ShowOnAPressedArrowDrawsItRaisedAndKeepsThePress)
{
    const Point inside = on(up());
    up().HitTest(-1, inside.x, inside.y);
    ASSERT_EQ(up().BorderState(), -1);
    // Show resets the look only. With the press still set, the next move onto the arrow would sink
    // it again, as the table's third row has it.
    up().Show(1);
    EXPECT_EQ(up().BorderState(), 1);
    EXPECT_EQ(look(up()), 1);
    EXPECT_TRUE(up().IsPressed());
}

TEST(ArrowPlacement, ASurfaceTooNarrowShowsNoArrow)
{
    PictureBox surface("surface", nullptr);
    surface.setScaleMode(ScaleModes::Pixels);
    // The left edge comes to 22 - 6 - 16 = 0, and an arrow at that position is not displayed.
    surface.setPixelSize(22, 120);
    Arrow arrow;
    arrow.setParent(&surface);
    arrow.setArrowType(Arrow::Down);
    arrow.setButtonHeight(18);
    arrow.Show(1);
    EXPECT_FALSE(arrow.IsDisplayed());
    EXPECT_EQ(arrow.ArrowRect().left, 0);
}

TEST_F(ArrowFixture, AClickNeedsPressAndReleaseOnTheSameDisplayedArrow)
{
    const Point upAt = on(up());
    const Point downAt = on(m_group.DownArrow());
    // Press and release on the down arrow: -100, once.
    EXPECT_EQ(m_group.MouseProcessForArrows(-1, downAt.x, downAt.y), 0);
    EXPECT_EQ(m_group.MouseProcessForArrows(1, downAt.x, downAt.y), -100);
    // The first release ended the press, so a second one on the same spot finds nothing to
    // complete.
    EXPECT_EQ(m_group.MouseProcessForArrows(1, downAt.x, downAt.y), 0);
    // Out and back in between does not cancel; the up arrow gives 100.
    m_group.MouseProcessForArrows(-1, upAt.x, upAt.y);
    m_group.MouseProcessForArrows(0, 2, 2);
    EXPECT_EQ(look(up()), 1) << "back to raised as the pointer left";
    m_group.MouseProcessForArrows(0, upAt.x, upAt.y);
    EXPECT_EQ(look(up()), -1) << "pressed again on the way back";
    EXPECT_EQ(m_group.MouseProcessForArrows(1, upAt.x, upAt.y), 100);
    // Releasing outside cancels; so does a press that began elsewhere.
    m_group.MouseProcessForArrows(-1, upAt.x, upAt.y);
    EXPECT_EQ(m_group.MouseProcessForArrows(1, 2, 2), 0);
    EXPECT_EQ(m_group.MouseProcessForArrows(1, upAt.x, upAt.y), 0);
    m_group.MouseProcessForArrows(-1, 2, 2);
    // Moving onto the arrow with no press of its own does not arm it, so the release that follows
    // gives 0.
    m_group.MouseProcessForArrows(0, upAt.x, upAt.y);
    EXPECT_EQ(m_group.MouseProcessForArrows(1, upAt.x, upAt.y), 0);
}

} // namespace
} // namespace stacklet
