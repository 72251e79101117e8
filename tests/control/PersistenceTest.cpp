// The property bag format through a real form file: what is written, what a
// fresh control reads back, and the pixels both controls paint.

#include "ControlFixture.h"

#include "host/common/ControlForms.h"
#include "host/headless/ValueText.h"
#include "persist/FormFile.h"
#include "support/PictureBuilders.h"

#include <filesystem>

namespace stacklet::testing {
namespace {

using picturetest::Rgba;
using picturetest::TestImage;

// A failed decode is reported as a test failure but does not stop the test: the caller gets an
// empty Picture and goes on.
Picture decoded(const picturetest::Bytes& bytes, const char* name)
{
    auto picture = loadPictureFromBytes(bytes, name);
    EXPECT_TRUE(picture.ok()) << name << ": " << (picture.ok() ? "" : picture.error());
    return picture.ok() ? picture.value() : Picture();
}

// One small picture of each format the control can store.
std::vector<Picture> picturesOfEveryFormat()
{
    const TestImage gradient = picturetest::gradientImage(24, 24);
    std::vector<bool> clear(24 * 24, false);
    // Every fifth pixel is clear, so the icon has a mask that must survive along with its colours.
    for (size_t i = 0; i < clear.size(); i += 5)
        clear[i] = true;
    picturetest::GifLayout gif;
    gif.screenWidth = gif.width = 16;
    gif.screenHeight = gif.height = 16;
    gif.palette = {Rgba{255, 0, 0, 255}, Rgba{0, 0, 255, 255}};
    // A checkerboard of 16 × 16: index 0 gives 0, index 1 gives 1, and index 16, the start of the
    // next row, gives 1 again. With entry 1 transparent, half of the pixels are clear.
    for (int i = 0; i < 256; ++i)
        gif.indices.push_back(uint8_t((i / 16 + i % 16) % 2));
    gif.transparentIndex = 1;
    picturetest::DibLayout bmp{16, 16, 24, 0, 40, {}, std::nullopt, {}};
    bmp.pixels = picturetest::packColourRows(picturetest::gradientImage(16, 16), 24, false);
    // configureAll() deals the pictures out in this order, so a change here changes which item
    // gets which format.
    return {
        decoded(picturetest::pngRgba(gradient), "png"),
        decoded(picturetest::bmpFile(bmp), "bmp"),
        decoded(picturetest::icoFile({{24, 24, 32, picturetest::iconDib32(gradient, clear)}}), "ico"),
        decoded(picturetest::jpegFile(gradient), "jpeg"),
        decoded(picturetest::gifFile(gif), "gif"),
    };
}

// Gives the tests a filled control and a temporary folder. The content is varied on purpose: a
// group without items, items with and without key or tag, and both built-in and assigned icons.
class Persistence : public ControlFixture {
protected:
    // Six groups of 3, 0, 10, 1, 5 and 2 items, with captions, keys, tags and
    // pictures of every format spread over the items.
    void configureAll()
    {
        const std::vector<Picture> pictures = picturesOfEveryFormat();
        const int counts[] = {3, 0, 10, 1, 5, 2};
        control().setMenusMax(6);
        int n = 0;
        for (int g = 1; g <= 6; ++g) {
            // The setters work on the current group and item, so each cursor has to be moved
            // before the values that belong to it are set.
            control().setMenuCur(g);
            control().setMenuCaption("Group " + std::to_string(g));
            control().setMenuItemsMax(counts[g - 1]);
            for (int i = 1; i <= counts[g - 1]; ++i) {
                control().setMenuItemCur(i);
                control().setMenuItemCaption("G" + std::to_string(g) + " item " + std::to_string(i));
                if (i % 2 == 0)
                    control().setMenuItemKey("key" + std::to_string(g) + std::to_string(i));
                if (i % 3 == 0)
                    control().setMenuItemTag("tag" + std::to_string(i));
                // Items 1, 5 and 9 keep the built-in icon. n advances only when a picture is dealt
                // out, so the formats go round across groups: group 1 takes png and bmp, and group
                // 3 then starts with ico at its item 2.
                if (i % 4 != 1)
                    control().setMenuItemIcon(pictures[size_t(n++) % pictures.size()]);
            }
        }
        // Both are set to 3 because a control that has been read comes up on its startup group; a
        // different current group would not come back.
        control().setMenuStartup(3);
        control().setMenuCur(3);
        control().setToolTipText("tip");
    }

    std::string m_folder = picturetest::makeTempDir();
};

// Puts the model into one line of text, so that two controls can be compared with a single string.
// Of an icon only the format appears; its bytes and pixels have to be compared separately.
std::string describe(const Menus& menus)
{
    std::string out;
    for (const auto& group : menus.Groups()) {
        out += group->Caption() + "[";
        for (const auto& item : group->menuItems().Items()) {
            const Picture& icon = item->Button();
            out += item->Caption() + "|" + item->Key() + "|" + item->Tag() + "|" +
                   std::string(icon.object() ? formatName(icon.object()->format()) : "none") + ";";
        }
        out += "]";
    }
    return out;
}

TEST_F(Persistence, AFormWrittenAndReadIntoAFreshControlGivesTheSameMenuAndPixels)
{
    host.size(160, 520);
    configureAll();
    // The expose repaints the whole surface, as the one on the second control does later, so both
    // sets of pixels come from a full paint and not from the steps of configuring.
    host.expose();
    const std::string written = describe(menus());
    const std::vector<Pixel> pixels = rows(surface(), 0, 520);

    Form form;
    form.controls.push_back(recordOf(control(), "Stacklet1"));
    const std::string path = m_folder + "/form.json";
    ASSERT_TRUE(writeForm(form, path).ok());

    Result<Form> read = readForm(path);
    ASSERT_TRUE(read.ok()) << read.error();
    // A warning would mean that the reader did not take the form just as it was written, even
    // though it returned a result.
    ASSERT_TRUE(read.value().warnings.empty());
    const FormControlRecord* record = controlRecord(read.value());
    ASSERT_NE(record, nullptr);
    HeadlessContainer other;
    // The second container is never given a size here, so the 160 × 520 that the pixel comparison
    // relies on has to come with the record.
    ASSERT_TRUE(other.loadControl(*record).ok());
    EXPECT_EQ(describe(privateOf(*other.control()).shownMenus()), written);
    EXPECT_EQ(other.control()->MenuCur(), 3);
    EXPECT_EQ(other.control()->MenuStartup(), 3);
    EXPECT_EQ(other.control()->ToolTipText(), "tip");
    EXPECT_EQ(privateOf(*other.control()).shownMenus().ButtonHeight(), 18);
    // The picture objects keep the bytes they came from.
    const Picture& original = menus().Item(3)->MenuItemItem(2)->Button();
    // In the order of configureAll() this item holds the ico picture, so the mask is part of the
    // bytes compared.
    const Picture& restored = privateOf(*other.control()).shownMenus().Item(3)->MenuItemItem(2)->Button();
    ASSERT_TRUE(original.object() && restored.object());
    EXPECT_EQ(original.object()->bytes(), restored.object()->bytes());
    other.expose();
    EXPECT_EQ(rowsDiffer(other.control()->picMenu().surface(), 0, pixels), "");
}

TEST_F(Persistence, TheBagHoldsOnlyWhatDiffersFromTheDefaults)
{
    control().setMenuItemIcon(Picture()); // Nothing equals the writing default
    const FormControlRecord record = recordOf(control(), "Stacklet1");
    std::vector<std::string> keys;
    for (const auto& entry : record.properties.entries())
        keys.push_back(entry.first);
    // The name carries the group's number while the default does not, so even an untouched caption
    // is stored.
    EXPECT_EQ(keys, (std::vector<std::string>{"MenuCaption1"})) << "Menu1 differs from the default \"Menu\"";

    host.newControl();
    const FormControlRecord fresh = recordOf(control(), "Stacklet1");
    keys.clear();
    for (const auto& entry : fresh.properties.entries())
        keys.push_back(entry.first);
    // The icon is compared with Nothing when written, not with the built-in icon, so an item that
    // was never touched still stores one. The suffix 11 is group 1, item 1.
    EXPECT_EQ(keys, (std::vector<std::string>{"MenuCaption1", "MenuItemIcon11"}))
        << "a new instance stores its caption and the built-in icon";
}

// Every entry of a bag as KEY=VALUE, in the order written.
std::vector<std::string> bagLines(const PropertyBag& bag)
{
    std::vector<std::string> lines;
    for (const auto& [key, value] : bag.entries())
        lines.push_back(key + "=" + valueText(value));
    return lines;
}

// A bag with every stored value away from its default, in the reverse of
// the written order, and with AutoRedraw and a default icon of its own.
PropertyBag everythingStored(bool pictures)
{
    // If the writer merely repeated the order in which entries arrived, this reversed bag would
    // show it.
    PropertyBag bag;
    const Picture icon = decoded(picturetest::pngRgba(picturetest::gradientImage(8, 8)), "png");
    bag.set("ClipControls", Variant(true));
    bag.set("AutoRedraw", Variant(true));
    bag.set("MousePointer", Variant(int16_t{11}));
    // Suffix 0 is the icon for items without one of their own: items 11 and 12 are written back
    // with this 8 × 8 picture, while the entry itself is not written again.
    bag.set("MenuItemIcon0", Variant(icon));
    bag.set("MenuItemTag21", Variant("t21"));
    bag.set("MenuItemKey21", Variant("k21"));
    bag.set("MenuItemCaption21", Variant("c21"));
    // Only one of the two keys is given, matching the kind of storage the container offers in that
    // case.
    bag.set(pictures ? "MenuItemIcon21" : "MenuItemPictureURL21", pictures ? Variant(icon) : Variant("a.png"));
    bag.set("MenuItemTag12", Variant("t12"));
    bag.set("MenuItemKey11", Variant("k11"));
    bag.set("MenuItemCaption12", Variant("c12"));
    // One item is the default count, so this entry is read but does not appear in either expected
    // list, unlike the 2 of group 1.
    bag.set("MenuItemsMax2", Variant(int32_t{1}));
    bag.set("MenuCaption2", Variant("Second"));
    bag.set("MenuItemsMax1", Variant(int32_t{2}));
    bag.set("MenuCaption1", Variant("First"));
    bag.set("MenuStartup", Variant(int32_t{2}));
    // The startup group wins over this value: the bag says 1 here and 2 for MenuStartup, and
    // MenuCur=2 is what gets written.
    bag.set("MenuCur", Variant(int32_t{1}));
    bag.set("MenusMax", Variant(int32_t{2}));
    bag.set("WhatsThisHelpID", Variant(int32_t{7}));
    bag.set("ToolTipText", Variant("tip"));
    bag.set("Enabled", Variant(true));
    return bag;
}

TEST_F(Persistence, EveryEntryIsWrittenInItsPlaceWithItsKey)
{
    struct Case {
        bool pictures;
        std::vector<std::string> written;
    };
    // The order expected is the control's general values, the counts and cursors, then group by
    // group the caption, the item count and the items, and last the remaining settings. Within an
    // item the icon or address comes first, then caption, key and tag. Without picture storage,
    // items 11 and 12 lose their icon entries and nothing takes their place.
    const Case cases[] = {
        {true,
         {"Enabled=true", "ToolTipText=\"tip\"", "WhatsThisHelpID=7", "MenusMax=2", "MenuCur=2", "MenuStartup=2",
          "MenuCaption1=\"First\"", "MenuItemsMax1=2", "MenuItemIcon11=picture 8 8", "MenuItemKey11=\"k11\"",
          "MenuItemIcon12=picture 8 8", "MenuItemCaption12=\"c12\"", "MenuItemTag12=\"t12\"",
          "MenuCaption2=\"Second\"", "MenuItemIcon21=picture 8 8", "MenuItemCaption21=\"c21\"",
          "MenuItemKey21=\"k21\"", "MenuItemTag21=\"t21\"", "MousePointer=11", "AutoRedraw=true",
          "ClipControls=true"}},
        {false,
         {"Enabled=true", "ToolTipText=\"tip\"", "WhatsThisHelpID=7", "MenusMax=2", "MenuCur=2", "MenuStartup=2",
          "MenuCaption1=\"First\"", "MenuItemsMax1=2", "MenuItemKey11=\"k11\"", "MenuItemCaption12=\"c12\"",
          "MenuItemTag12=\"t12\"", "MenuCaption2=\"Second\"", "MenuItemPictureURL21=\"a.png\"",
          "MenuItemCaption21=\"c21\"", "MenuItemKey21=\"k21\"", "MenuItemTag21=\"t21\"", "MousePointer=11",
          "AutoRedraw=true", "ClipControls=true"}},
    };
    for (const Case& c : cases) {
        // Set before the control is made, since it settles at creation whether pictures or
        // addresses are stored.
        host.setStoresPictures(c.pictures);
        host.newControl();
        control().UserControl_ReadProperties(everythingStored(c.pictures));
        (void)host.pump(std::chrono::milliseconds(0));
        PropertyBag written;
        control().UserControl_WriteProperties(written);
        EXPECT_EQ(bagLines(written), c.written) << (c.pictures ? "pictures" : "addresses");
    }
}

TEST_F(Persistence, WritingKeepsTheCursors)
{
    configureAll();
    // Writing has to go through all six groups, so a writer that moved the cursors would hardly
    // end on group 3, item 1.
    control().setMenuItemCur(1);
    const int32_t menu = control().MenuCur();
    // Drops what configureAll() logged, so that the later check sees the writing alone.
    newLines();
    (void)recordOf(control(), "Stacklet1");
    EXPECT_EQ(control().MenuCur(), menu);
    EXPECT_EQ(control().MenuItemCur(), 1);
    EXPECT_TRUE(newLines().empty()) << "writing calls no setter";
}

TEST_F(Persistence, AddressesAreStoredInsteadOfPicturesWhenTheContainerSaysSo)
{
    host.setStoresPictures(false);
    host.newControl();
    // A new control stands on group 1, item 1, so the address belongs to that item and is stored
    // under the suffix 11.
    control().setMenuItemPictureURL("icons/mail.png");
    const FormControlRecord record = recordOf(control(), "Stacklet1");
    EXPECT_NE(record.properties.find("MenuItemPictureURL11"), nullptr);
    // With picture storage a new control would write its built-in icon under this key, so its
    // absence comes from the container's setting.
    EXPECT_EQ(record.properties.find("MenuItemIcon11"), nullptr);
}

} // namespace
} // namespace stacklet::testing
