// What a container outside this tree has of the control: typed mouse input
// in logical pixels, expose(), and the read-only views of its pixels and of
// its menu, checked against the platform's own paths and the model.

#include "ControlFixture.h"

#include "stacklet/Events.h"

namespace stacklet::testing {
namespace {

class PublicViews : public ControlFixture {
protected:
    // Three groups of 3, 10 and 1 items at 120 x 300, the second current.
    void SetUp() override
    {
        ControlFixture::SetUp();
        configure({3, 10, 1}, 2, 120, 300);
    }

    // Sends one typed event without key modifiers. The button defaults to Left, so a plain move
    // has to pass None itself.
    void press(MouseAction action, float x, float y, MouseButton button = MouseButton::Left)
    {
        control().mouse(MouseEvent{action, button, KeyModifier::None, x, y});
    }
};

TEST_F(PublicViews, ThePixelViewShowsTheSurfacesPixelForPixel)
{
    for (const int32_t scale : {1, 2}) {
        SCOPED_TRACE(scale);
        host.setDeviceScale(scale);
        // Views and surfaces are both fetched after the scale is set, because their size in pixels
        // follows it.
        const ShownPixels shown = control().shownPixels();
        const ControlPixels surfaces = control().pixels();
        // Each view is paired with a pointer to the surface it should mirror, taken from the local
        // surfaces, so the menu and the cache pass through the same checks.
        for (const auto& [view, surface] : {std::pair{shown.menu, &surfaces.menu}, {shown.cache, &surfaces.cache}}) {
            ASSERT_EQ(view.width(), surface->width());
            ASSERT_EQ(view.height(), surface->height());
            EXPECT_EQ(view.scale(), scale);
            for (int32_t y = 0; y < view.height(); ++y) {
                const std::span<const uint32_t> row = view.row(y);
                // Asserted before std::equal, which reads as many pixels from the surface's row as
                // the span holds and has no bound of its own on that side.
                ASSERT_EQ(row.size(), size_t(view.width()));
                ASSERT_TRUE(std::equal(row.begin(), row.end(), surface->row(y))) << "row " << y;
            }
            // Reading outside the view gives 0. The width and the height are themselves outside,
            // one past the last column and row.
            EXPECT_EQ(view.pixel(-1, 0), 0u);
            EXPECT_EQ(view.pixel(view.width(), 0), 0u);
            EXPECT_EQ(view.pixel(0, view.height()), 0u);
        }
    }
    // The loop leaves the scale at 2, so the 120 logical pixels of width are 240 here.
    EXPECT_EQ(control().shownPixels().menu.width(), 240) << "device pixels";
}

TEST_F(PublicViews, TheMenuViewIsTheModelAsPainted)
{
    const MenuView view = control().menuView();
    ASSERT_EQ(view.groups.size(), 3u);
    EXPECT_EQ(view.groups[0].caption, "Menu1");
    // Headers are 18 high. Those up to the current group stack from the top, at 0 and 18, and
    // those after it stack at the bottom, so the third starts at 300 - 18 = 282.
    EXPECT_EQ(view.groups[0].headerRect, (Rect{0, 0, 120, 18}));
    EXPECT_EQ(view.groups[1].headerRect, (Rect{0, 18, 120, 36}));
    EXPECT_EQ(view.groups[2].headerRect, (Rect{0, 282, 120, 300}));
    EXPECT_EQ(view.currentGroup, 2);
    EXPECT_EQ(view.paintedGroup, 2);
    EXPECT_EQ(view.topItem, 1);
    ASSERT_EQ(view.currentItems().size(), 10u);
    const Shelf& group = *menus().Item(2);
    for (int32_t i = 1; i <= 10; ++i) {
        SCOPED_TRACE(i);
        // The model counts items from 1 and the view's list from 0, hence the - 1.
        const MenuItemView& item = view.currentItems()[size_t(i) - 1];
        EXPECT_EQ(item.caption, i == 1 ? "Item" : "Item" + std::to_string(i)) << "the first came with the group";
        EXPECT_EQ(item.hitRect, group.MenuItemItem(i)->HitRect());
        EXPECT_EQ(item.painted, group.MenuItemItem(i)->IsPainted());
    }
    EXPECT_TRUE(view.currentItems()[0].wholly);
    EXPECT_FALSE(view.currentItems()[9].painted) << "below the item area";
    EXPECT_FALSE(view.upArrow.displayed) << "the first item is shown";
    EXPECT_TRUE(view.downArrow.displayed);
    EXPECT_EQ(view.downArrow.rect, group.DownArrow().ArrowRect());

    // Group 9 is beyond the three configured. The number is kept and not clamped, so
    // currentItems() has to answer with an empty list where there is no such group.
    control().setMenuCur(9);
    const MenuView none = control().menuView();
    EXPECT_EQ(none.currentGroup, 9) << "as the menu holds it";
    EXPECT_TRUE(none.currentItems().empty());
    EXPECT_FALSE(none.downArrow.displayed);
}

// A put whose repaint waits (the headless container reads through the views)
// is drawn before the view answers.
TEST_F(PublicViews, TheViewsGiveWhatTheCallsSoFarDrew)
{
    control().setMenuCur(1);
    const MenuView view = control().menuView();
    EXPECT_EQ(view.paintedGroup, 1);
    // With group 1 current, groups 2 and 3 both stack at the bottom: 300 - 2 * 18 = 264 is the top
    // of the second header. The pixel compared next, (60, 270), lies inside that moved header.
    EXPECT_EQ(view.groups[1].headerRect, (Rect{0, 264, 120, 282})) << "slid to the bottom stack";
    EXPECT_EQ(hex(control().shownPixels().menu.pixel(60, 270)), hex(control().pixels().menu.pixel(60, 270)));
}

TEST_F(PublicViews, TypedMouseInputClicksAndSwitchesAsTheSurfacesEventsDo)
{
    const Rect item2 = control().menuView().currentItems()[1].hitRect;
    const float x = float(item2.left + 5);
    const float y = float(item2.top + 5);
    press(MouseAction::Press, x, y, MouseButton::Right);
    press(MouseAction::Release, x, y, MouseButton::Right);
    EXPECT_TRUE(newLines().empty()) << "the right button clicks nothing";
    press(MouseAction::Move, x, y, MouseButton::None);
    // A fractional position still hits the item: left + 5.75 stays within the same hit rectangle.
    press(MouseAction::Press, x + 0.75f, y);
    press(MouseAction::Release, x + 0.75f, y);
    // The numbers are the group and then the item: group 2 is current, and index 1 of its list is
    // item 2.
    EXPECT_EQ(newLines(), (std::vector<std::string>{"event MenuItemClick 2 2"}));

    // The second press of a double click on the first header makes it current.
    press(MouseAction::DoubleClick, 10, 5);
    EXPECT_EQ(control().MenuCur(), 1);
}

TEST_F(PublicViews, TypedPositionsAreLogicalAtEveryScale)
{
    host.setDeviceScale(2);
    // The rectangle is read at scale 2 and handed back to the mouse unchanged, which finds item 3
    // only if the view and the typed input both use logical pixels.
    const Rect item3 = control().menuView().currentItems()[2].hitRect;
    newLines();
    press(MouseAction::Press, float(item3.left + 1), float(item3.top + 1));
    press(MouseAction::Release, float(item3.left + 1), float(item3.top + 1));
    EXPECT_EQ(newLines(), (std::vector<std::string>{"event MenuItemClick 2 3"}));
}

TEST_F(PublicViews, ExposeIsTheEraseAndPaintOfTheDrawingSurface)
{
    const Pixel red = opaque(0xFF, 0, 0);
    // Red stands for stale pixels: whatever expose() fails to cover stays red and shows up in the
    // comparisons below.
    drawingSurface().fill(drawingSurface().bounds(), red);
    control().expose();
    // Kept as a Surface of its own, because the drawing surface is filled with red again before
    // the second drawing.
    const Surface exposed = control().pixels().menu;

    drawingSurface().fill(drawingSurface().bounds(), red);
    PictureBox& box = control().picMenu();
    // The same work done by hand. The erase to the background colour has to come before
    // firePaint(), or it would wipe out what the paint drew.
    box.surface().fill(box.surface().bounds(), box.resolve(box.BackColor()));
    box.firePaint();
    EXPECT_EQ(rowsDiffer(exposed, 0, rows(control().pixels().menu, 0, 300)), "");
    // Row 200 lies between the two header stacks, which end at 36 and begin again at 282.
    EXPECT_EQ(hex(exposed.pixel(2, 200)), hex(Shadow)) << "the item area, erased";
}

} // namespace
} // namespace stacklet::testing
