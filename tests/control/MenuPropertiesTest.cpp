/*
 * Puts the menu properties and checks the values read back, the lines the container recorded and,
 * in some tests, the pixels. The properties work through two cursors, MenuCur for the group and
 * MenuItemCur for the item, so a test first moves the cursors and then reads or writes what they
 * point at. newLines() returns what was recorded since its last call; it is therefore called after
 * the setup and its result dropped, so that the next comparison sees just the puts under test. The
 * order of the lines is checked too.
 */
#include "ControlFixture.h"

namespace stacklet::testing {
namespace {

using Lines = std::vector<std::string>;

class MenuProperties : public ControlFixture {};

// Reads the captions from the groups themselves, in order, so the cursors stay where they are.
std::vector<std::string> captions(const Menus& menus)
{
    std::vector<std::string> out;
    for (const auto& group : menus.Groups())
        out.push_back(group->Caption());
    return out;
}

TEST_F(MenuProperties, RangeChecksBeepShowTheMessageAndChangeNothing)
{
    struct Case {
        void (Stacklet::*setter)(int32_t);
        int32_t value;
        const char* message;
    };
    // Each value is one step outside its range. For MenuItemCur the upper end moves with the item
    // count: with one item, 2 is already too high.
    const Case cases[] = {
        {&Stacklet::setMenusMax, 7, "MenusMax must be between 0 and 6"},
        {&Stacklet::setMenusMax, -1, "MenusMax must be between 0 and 6"},
        {&Stacklet::setMenuItemsMax, 11, "MenuItemsMax must be between 0 and 10"},
        {&Stacklet::setMenuItemsMax, -1, "MenuItemsMax must be between 0 and 10"},
        {&Stacklet::setMenuItemCur, 2, "The current item must be between 0 and MenuItemsMax"},
        {&Stacklet::setMenuItemCur, -1, "The current item must be between 0 and MenuItemsMax"},
    };
    host.size(120, 300);
    newLines();
    const std::vector<Pixel> before = rows(surface(), 0, 300);
    for (const Case& c : cases) {
        (control().*c.setter)(c.value);
        EXPECT_EQ(newLines(), (Lines{"beep", "msgbox \"" + std::string(c.message) + "\""})) << c.value;
        EXPECT_EQ(control().MenusMax(), 1);
        EXPECT_EQ(control().MenuItemsMax(), 1);
        EXPECT_EQ(control().MenuItemCur(), 1);
        EXPECT_EQ(menus().Count(), 1);
        EXPECT_EQ(menus().Item(1)->MenuItemCount(), 1);
    }
    EXPECT_EQ(rowsDiffer(surface(), 0, before), "") << "a refused value repaints nothing";
    control().setMenuItemCur(0);
    EXPECT_EQ(newLines(), (Lines{"changed MenuItemCur"})) << "0 addresses no item and is accepted";
    EXPECT_EQ(control().MenuItemKey(), "");
}

TEST_F(MenuProperties, AddingGroupsGivesDefaultsAndKeepsTheCursor)
{
    control().setMenusMax(2);
    control().setMenuCur(2);
    newLines();
    control().setMenusMax(4);
    // Groups 3 and 4 report a caption each as they are made; the count itself is reported last.
    EXPECT_EQ(newLines(), (Lines{"changed MenuCaption", "changed MenuCaption", "changed MenusMax"}));
    EXPECT_EQ(captions(menus()), (std::vector<std::string>{"Menu1", "Menu2", "Menu3", "Menu4"}));
    EXPECT_EQ(control().MenuCur(), 2);
    // The control and its Menus each hold the group cursor, and the two must agree.
    EXPECT_EQ(menus().MenuCur(), 2);
    const Shelf& first = *menus().Item(1);
    for (int g = 3; g <= 4; ++g) {
        const Shelf& group = *menus().Item(g);
        ASSERT_EQ(group.MenuItemCount(), 1);
        EXPECT_EQ(group.MenuItemItem(1)->Caption(), "Item");
        EXPECT_EQ(group.MenuItemItem(1)->Button(), privateOf(control()).DefaultItemIcon());
        // New groups share the header bitmaps of the first group.
        EXPECT_EQ(group.UpBitmap(), first.UpBitmap());
        EXPECT_EQ(group.DownBitmap(), first.DownBitmap());
        EXPECT_FALSE(group.UpBitmap().isNothing());
        EXPECT_EQ(group.ImageCache(), &privateOf(control()).picCache());
        EXPECT_EQ(group.ButtonHeight(), 18);
    }
    // Four groups with one item each make 4 items: (4 + 1) * 32 + 36 = 196 rows.
    EXPECT_EQ(privateOf(control()).picCache().pixelHeight(), (4 + 1) * 32 + 36) << "the cache was rebuilt";
}

TEST_F(MenuProperties, RemovingGroupsMovesTheCursorDownOnlyWhenAboveTheCount)
{
    control().setMenusMax(4);
    control().setMenuCur(1);
    control().setMenuItemsMax(3);
    control().setMenuCaption("First");
    control().setMenuCur(3);
    control().setMenuItemCur(1);
    newLines();
    control().setMenusMax(1);
    // Groups 4, 3 and 2 are deleted, but MenuCur is reported once: the first deletion moves it
    // from 3 to 1, and the other two find it within the count.
    EXPECT_EQ(newLines(),
              (Lines{"changed MenuCaption", "changed MenuCur", "changed MenusMax"}))
        << "the cursor moves at the first deletion that finds it above the new count";
    EXPECT_EQ(captions(menus()), (std::vector<std::string>{"First"}));
    EXPECT_EQ(control().MenuCur(), 1);
    EXPECT_EQ(control().MenuItemCur(), 1);
    EXPECT_EQ(control().MenuItemsMax(), 3);
    EXPECT_EQ(control().MenuCaption(), "First");

    control().setMenusMax(0);
    // With no group left the cursor is 0, but the item values keep what group 1 last gave them.
    EXPECT_EQ(control().MenuCur(), 0);
    EXPECT_EQ(control().MenuItemCur(), 1);
    EXPECT_EQ(control().MenuItemsMax(), 3) << "no group to learn the count from";
    EXPECT_EQ(control().MenuCaption(), "First");
    EXPECT_EQ(menus().Count(), 0);
    // No items leave (0 + 1) * 32 + 36 = 68 rows.
    EXPECT_EQ(privateOf(control()).picCache().pixelHeight(), 68);
}

TEST_F(MenuProperties, ACursorNamingNoGroupIsStoredAndPaintsNothing)
{
    control().setMenusMax(3);
    host.size(120, 300);
    control().setMenuItemCaption("Renamed");
    newLines();
    const std::vector<Pixel> before = rows(surface(), 0, 300);
    // Unlike MenusMax, MenuCur takes a number outside the groups without a beep or message.
    control().setMenuCur(9);
    EXPECT_EQ(newLines(), (Lines{"changed MenuCur"}));
    EXPECT_EQ(control().MenuCur(), 9);
    EXPECT_EQ(menus().MenuCur(), 9);
    EXPECT_EQ(control().MenuItemCur(), 1);
    EXPECT_EQ(control().MenuItemsMax(), 1);
    EXPECT_EQ(control().MenuItemCaption(), "Renamed") << "the cached caption is returned";
    // Key, tag and icon belong to the current item; there is none, so they come back empty, unlike
    // the cached caption.
    EXPECT_EQ(control().MenuItemKey(), "");
    EXPECT_EQ(control().MenuItemTag(), "");
    EXPECT_TRUE(control().MenuItemIcon().isNothing());
    EXPECT_EQ(rowsDiffer(surface(), 0, before), "");
}

TEST_F(MenuProperties, ItemsAreAddedWithNumberedCaptionsAndRemovedFromTheEnd)
{
    control().setMenuItemsMax(2);
    newLines();
    control().setMenuItemsMax(5);
    // Items 3, 4 and 5 are new, so three captions are reported before the count.
    EXPECT_EQ(newLines(), (Lines{"changed MenuItemCaption", "changed MenuItemCaption", "changed MenuItemCaption",
                                 "changed MenuItemsMax"}));
    const Shelf& group = *menus().Item(1);
    std::vector<std::string> names;
    for (const auto& item : group.menuItems().Items())
        names.push_back(item->Caption());
    // Added items get their position in the caption; the item a group starts with is plain Item.
    EXPECT_EQ(names, (std::vector<std::string>{"Item", "Item2", "Item3", "Item4", "Item5"}));
    EXPECT_EQ(control().MenuItemCur(), 1) << "adding items keeps the item cursor";

    control().setMenuItemCur(4);
    control().setMenuItemsMax(2);
    EXPECT_EQ(group.MenuItemCount(), 2);
    // Item 4 is gone, so the cursor drops to the new last item, 2; with the count at 0 below it
    // drops to 0.
    EXPECT_EQ(control().MenuItemCur(), 2);
    control().setMenuItemCur(1);
    control().setMenuItemsMax(0);
    EXPECT_EQ(control().MenuItemCur(), 0);
    EXPECT_EQ(privateOf(control()).picCache().pixelHeight(), 68);
}

TEST_F(MenuProperties, CaptionKeyAndTagGoToTheCurrentItem)
{
    control().setMenusMax(2);
    control().setMenuCur(2);
    control().setMenuItemsMax(3);
    control().setMenuItemCur(3);
    newLines();
    control().setMenuItemCaption("Third");
    control().setMenuItemKey("k3");
    control().setMenuItemTag("t3");
    control().setMenuCaption("Second");
    EXPECT_EQ(newLines(), (Lines{"changed MenuItemCaption", "changed MenuItemKey", "changed MenuItemTag",
                                 "changed MenuCaption"}));
    const MenuItem& item = *menus().Item(2)->MenuItemItem(3);
    EXPECT_EQ(item.Caption(), "Third");
    EXPECT_EQ(item.Key(), "k3");
    EXPECT_EQ(item.Tag(), "t3");
    EXPECT_EQ(menus().Item(2)->Caption(), "Second");

    control().setMenuCur(1);
    EXPECT_EQ(control().MenuItemCur(), 1) << "putting MenuCur resets the item cursor";
    // The getters follow the cursor, so after the move they answer for group 1 and not for the
    // item just filled.
    EXPECT_EQ(control().MenuCaption(), "Menu1");
    EXPECT_EQ(control().MenuItemCaption(), "Item");
    EXPECT_EQ(control().MenuItemKey(), "");
}

TEST_F(MenuProperties, StandardPropertiesAreStoredAndReportedButNotApplied)
{
    host.size(120, 300);
    newLines();
    const std::vector<Pixel> before = rows(surface(), 0, 300);
    control().setEnabled(false);
    control().setToolTipText("tip");
    control().setWhatsThisHelpID(12);
    control().setMousePointer(11);
    control().setClipControls(true);
    EXPECT_EQ(newLines(), (Lines{"changed Enabled", "changed ToolTipText", "changed WhatsThisHelpID",
                                 "changed MousePointer", "changed ClipControls"}));
    EXPECT_FALSE(control().Enabled());
    EXPECT_EQ(control().ToolTipText(), "tip");
    EXPECT_EQ(control().WhatsThisHelpID(), 12);
    EXPECT_EQ(control().MousePointer(), 11);
    EXPECT_TRUE(control().ClipControls());
    // The expose forces a repaint, so a disabled look would show up in the comparison.
    host.expose();
    EXPECT_EQ(rowsDiffer(surface(), 0, before), "");
}

TEST_F(MenuProperties, DownloadCompletionAddressesTheItemNamedAtTheRequest)
{
    control().setMenusMax(2);
    control().setMenuCur(2);
    control().setMenuItemsMax(3);
    control().setMenuItemCur(3);
    control().setMenuItemPictureURL("icons/x.png");
    EXPECT_EQ(menus().Item(2)->MenuItemItem(3)->PictureURL(), "icons/x.png");
    control().setMenuCur(1);
    newLines();
    const Picture picture = LoadPicture();
    // The completion is handed in directly, without a server or the container's loop.
    AsyncProperty done;
    // The property name of a read is its target: 2 is the group and 3 the item. Groups end at 6,
    // so the group takes one digit.
    done.PropertyName = "23";
    done.Value = picture;
    control().UserControl_AsyncReadComplete(done);
    EXPECT_EQ(menus().Item(2)->MenuItemItem(3)->Button(), picture);
    EXPECT_EQ(control().MenuCur(), 1);
    EXPECT_EQ(control().MenuItemCur(), 1);
    EXPECT_FALSE(privateOf(control()).ApplyingDownload());
    EXPECT_EQ(newLines(), (Lines{"changed MenuItemIcon"}));

    // Value stays unset, which is how a failed read arrives.
    AsyncProperty failed;
    failed.PropertyName = "11";
    const Picture before = menus().Item(1)->MenuItemItem(1)->Button();
    control().UserControl_AsyncReadComplete(failed);
    EXPECT_EQ(menus().Item(1)->MenuItemItem(1)->Button(), before) << "a failed download keeps the icon";
    EXPECT_TRUE(newLines().empty());
}

} // namespace
} // namespace stacklet::testing
