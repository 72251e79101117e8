/*
 * Follows the control from creation through sizing, loading and hiding to its release. Painting is
 * judged by pixels: a test fills the surface with an odd colour or keeps a copy of some pixels,
 * performs the step, then looks at what changed. What the container says about storing pictures
 * has to be set before newControl(), because the new control takes its answer from there.
 */
#include "ControlFixture.h"

#include "render/ImageCache.h"

namespace stacklet::testing {
namespace {

class Lifecycle : public ControlFixture {};

TEST_F(Lifecycle, ANewInstanceHasOneGroupWithOneItemAndTheBuiltInIcon)
{
    EXPECT_EQ(control().MenusMax(), 1);
    EXPECT_EQ(control().MenuCur(), 1);
    EXPECT_EQ(control().MenuStartup(), 1);
    EXPECT_EQ(control().MenuItemCur(), 1);
    EXPECT_EQ(control().MenuItemsMax(), 1);
    EXPECT_FALSE(privateOf(control()).IsLoading());
    EXPECT_TRUE(privateOf(control()).PersistPictures());
    ASSERT_EQ(menus().Count(), 1);
    const Shelf& group = *menus().Item(1);
    EXPECT_EQ(group.Caption(), "Menu1");
    EXPECT_EQ(menus().ButtonHeight(), 18);
    ASSERT_EQ(group.MenuItemCount(), 1);
    const MenuItem& item = *group.MenuItemItem(1);
    EXPECT_EQ(item.Caption(), "Item");
    EXPECT_EQ(item.Button(), privateOf(control()).DefaultItemIcon());
    ASSERT_TRUE(item.Button().hasImage());
    EXPECT_EQ(item.Button().object()->format(), PictureFormat::Ico);
    EXPECT_EQ(item.Button().width(), 32) << "the 32 x 32 image of the icon is the one drawn";
    const Picture& own = privateOf(control()).userControl().Picture();
    // Cleared means an empty picture object, not Nothing, so both halves of the condition are
    // needed.
    EXPECT_TRUE(own.object() && !own.hasImage()) << "the user control's own picture is cleared";
}

TEST_F(Lifecycle, ACounterpartWithoutPictureStorageProbesFalse)
{
    host.setStoresPictures(false);
    host.newControl();
    EXPECT_FALSE(privateOf(control()).PersistPictures());
}

TEST_F(Lifecycle, SizingFillsTheClientAreaAndGivesTheCache69Rows)
{
    host.size(200, 300);
    const PictureBox& menu = control().picMenu();
    EXPECT_EQ(menu.pixelWidth(), 200);
    EXPECT_EQ(menu.pixelHeight(), 300);
    EXPECT_EQ(menu.Left(), 0);
    EXPECT_EQ(menu.Top(), 0);
    EXPECT_EQ(menu.surface().width(), 200);
    EXPECT_EQ(privateOf(control()).picCache().pixelWidth(), 200);
    EXPECT_EQ(privateOf(control()).picCache().pixelHeight(), 69);
}

TEST_F(Lifecycle, ASizeBeyondTheSurfacesLargestKeepsTheControlAsItWasAndUsable)
{
    host.size(120, 300);
    control().setMenusMax(2);
    host.expose();
    const std::vector<Pixel> before = rows(surface(), 0, 300);
    host.size(30000, 30000);
    EXPECT_EQ(control().picMenu().pixelWidth(), 120);
    EXPECT_EQ(control().picMenu().pixelHeight(), 300);
    EXPECT_EQ(privateOf(control()).picCache().pixelWidth(), 120);
    EXPECT_EQ(rowsDiffer(surface(), 0, before), "");
    // With two groups and group 1 current, group 2's header fills rows 282 to 299, so row 290 hits
    // it only if the 300-row layout still holds.
    host.click(Point{60, 290});
    EXPECT_EQ(control().MenuCur(), 2) << "group 2's header still answers";
}

TEST_F(Lifecycle, TheCacheStillHoldsItsCellsAfterTheResize)
{
    control().setMenuItemsMax(4);
    // Cell n starts at row 36 + 32 n, so cell 4 covers rows 164 to 195.
    const std::vector<Pixel> cell4 = block(cache(), Rect::fromSize(0, 36 + 32 * 4, 32, 32));
    host.size(120, 300);
    // The reported height is now 69 although cell 4 lies below that row, so the next check shows
    // that the resize did not cut the strip's pixels.
    ASSERT_EQ(privateOf(control()).picCache().pixelHeight(), 69);
    EXPECT_EQ(block(cache(), Rect::fromSize(0, 36 + 32 * 4, 32, 32)), cell4);
    // The fourth item is painted from that cell.
    const MenuItem& item = *menus().Item(1)->MenuItemItem(4);
    EXPECT_EQ(block(surface(), Rect::fromSize(item.Left(), item.Top(), 32, 32)), cell4);
}

TEST_F(Lifecycle, NothingIsPaintedWhileLoading)
{
    host.size(120, 300);
    drawingSurface().fill(surface().bounds(), opaque(1, 2, 3));
    PropertyBag bag;
    bag.set("MenusMax", Variant(int32_t{3}));
    bag.set("MenuItemsMax1", Variant(int32_t{4}));
    // The digits are the group and then the item: 12 is item 2 of group 1.
    bag.set("MenuItemCaption12", Variant("Second"));
    control().UserControl_ReadProperties(bag);
    // A grid of 43 rows by 24 columns meets the headers and icons without 36000 assertions.
    for (int32_t y = 0; y < 300; y += 7)
        for (int32_t x = 0; x < 120; x += 5)
            ASSERT_EQ(surface().pixel(x, y), opaque(1, 2, 3)) << x << "," << y;
    EXPECT_EQ(menus().Item(1)->MenuItemItem(2)->Caption(), "Second");
    host.paint();
    EXPECT_NE(surface().pixel(5, 5), opaque(1, 2, 3)) << "the first paint after the read draws the menu";
}

TEST_F(Lifecycle, AHiddenSurfaceIsNotPainted)
{
    host.size(120, 300);
    control().picMenu().setVisible(false);
    drawingSurface().fill(surface().bounds(), opaque(1, 2, 3));
    host.paint();
    control().Refresh();
    host.expose();
    // Row 5 would lie in group 1's header, so the plain back colour shows that no header was
    // drawn.
    EXPECT_EQ(surface().pixel(5, 5), control().picMenu().resolve(control().picMenu().BackColor()))
        << "the expose erased, nothing painted";
    // At this width the first item's icon would cover columns 44 to 75 and rows 32 to 63, which
    // includes this point.
    EXPECT_EQ(surface().pixel(60, 40), Shadow);
}

TEST_F(Lifecycle, EveryAboutBoxIsFreshlyShownAndModal)
{
    newLines();
    control().ShowAboutBox();
    control().ShowAboutBox();
    EXPECT_EQ(newLines(), (std::vector<std::string>{"modal \"About StackletLib ActiveX Control\"",
                                                    "modal \"About StackletLib ActiveX Control\""}));
}

TEST_F(Lifecycle, ReleasingTheControlEndsIt)
{
    // The temporary shared pointer dies with this statement, so watch expires only if the
    // container held the last owner; a cycle of owners would fail the test.
    std::weak_ptr<Stacklet> watch = control().shared_from_this();
    host.releaseControl();
    EXPECT_TRUE(watch.expired());
}

} // namespace
} // namespace stacklet::testing
