// The items' pictures are held to a budget: a picture that would take them
// over it is refused and the item keeps its icon, and a form of pictures that
// decode to far more than they weigh loads, paints and saves holding their
// bytes.

#include "ControlFixture.h"

#include "host/common/ControlForms.h"
#include "persist/FormFile.h"
#include "render/ImageCache.h"
#include "support/MemoryPeak.h"
#include "support/PictureBuilders.h"

namespace stacklet::testing {
namespace {

Picture decoded(const picturetest::Bytes& bytes)
{
    auto picture = loadPictureFromBytes(bytes, "test");
    EXPECT_TRUE(picture.ok()) << (picture.ok() ? "" : picture.error());
    return picture.ok() ? picture.value() : Picture();
}

class PictureBudgetTest : public ControlFixture {
protected:
    DispStatus putIcon(int32_t item, const Picture& picture)
    {
        control().setMenuItemCur(item);
        newLines();
        return putPropertyRef(control(), "MenuItemIcon", Variant(picture));
    }

    [[nodiscard]] const Picture& iconOf(int32_t group, int32_t item)
    {
        return menus().Item(group)->MenuItemItem(item)->Button();
    }
};

TEST_F(PictureBudgetTest, APictureThatWouldGoOverTheBudgetIsRefusedAndTheItemKeepsItsIcon)
{
    configure({4}, 1, 120, 300);
    // 11.5 MB of bitmap each: two fit the 32 MiB budget, a third does not.
    const picturetest::Bytes bitmap = picturetest::bmpOfOneGrey(2000, 1920, 0x40);
    const Picture first = decoded(bitmap);
    const Picture second = decoded(bitmap);
    const Picture third = decoded(bitmap);
    ASSERT_EQ(putIcon(1, first), DispStatus::Ok);
    ASSERT_EQ(putIcon(2, second), DispStatus::Ok);

    const Picture kept = iconOf(1, 3);
    const std::vector<Pixel> before = rows(surface(), 0, 300);
    EXPECT_EQ(putIcon(3, third), DispStatus::Failed);
    EXPECT_EQ(iconOf(1, 3), kept);
    EXPECT_TRUE(newLines().empty()) << "a refused picture changes nothing";
    EXPECT_EQ(rowsDiffer(surface(), 0, before), "");
    control().setMenuItemIcon(third);
    EXPECT_EQ(iconOf(1, 3), kept) << "the typed put refuses it too";

    // Counted once, however many items share it; and the picture an item
    // gives up no longer counts.
    EXPECT_EQ(putIcon(3, second), DispStatus::Ok);
    EXPECT_EQ(putIcon(4, first), DispStatus::Ok);
    EXPECT_EQ(putIcon(4, third), DispStatus::Failed) << "item 1 still holds the first";
    EXPECT_EQ(putIcon(1, second), DispStatus::Ok);
    EXPECT_EQ(putIcon(4, third), DispStatus::Ok);
    EXPECT_EQ(iconOf(1, 4), third);
}

TEST_F(PictureBudgetTest, ABagReadIntoTheControlIsCountedWithoutThePicturesItReplaces)
{
    // As the designer reads a record back: the items hold two pictures that
    // fill most of the budget, and the bag gives two others and the default.
    configure({3}, 1, 120, 300);
    const picturetest::Bytes bitmap = picturetest::bmpOfOneGrey(2000, 1920, 0x40);
    ASSERT_EQ(putIcon(2, decoded(bitmap)), DispStatus::Ok);
    ASSERT_EQ(putIcon(3, decoded(bitmap)), DispStatus::Ok);
    const Picture first = decoded(bitmap);
    const Picture second = decoded(bitmap);
    PropertyBag bag;
    bag.set("MenuItemsMax1", Variant(int32_t{3}));
    bag.set("MenuItemIcon11", Variant(first));
    bag.set("MenuItemIcon12", Variant(second));
    control().UserControl_ReadProperties(bag);
    EXPECT_EQ(iconOf(1, 1), first);
    EXPECT_EQ(iconOf(1, 2), second);
    EXPECT_EQ(iconOf(1, 3), privateOf(control()).DefaultItemIcon());
}

// A picture of 32 million pixels of one colour: about 100 KB of PNG, 128 MB decoded.
constexpr picturetest::Rgba BombColour{200, 30, 30};

TEST_F(PictureBudgetTest, AFormOfPictureBombsLoadsPaintsAndSavesHoldingTheirBytes)
{
    constexpr int32_t Bombs = 8;
    const picturetest::Bytes bomb = picturetest::pngOfOneColour(8192, 3900, BombColour);
    const uint64_t decodedBytes = uint64_t(8192) * 3900 * sizeof(Pixel);
    std::string path;
    {
        // Written through a record whose entries all share one decoded bomb.
        const Picture picture = decoded(bomb);
        FormControlRecord record{"Stacklet1", "StackletLib.Stacklet", 120, 300, {}};
        record.properties.set("MenuItemsMax1", Variant(Bombs));
        for (int32_t i = 1; i <= Bombs; ++i)
            record.properties.set("MenuItemIcon1" + std::to_string(i), Variant(picture));
        Form form;
        form.controls.push_back(std::move(record));
        path = picturetest::makeTempDir() + "/bombs.json";
        ASSERT_TRUE(writeForm(form, path).ok());
    }

    HeadlessContainer other;
    const std::optional<uint64_t> grown = test::peakGrowth([&] {
        Result<Form> read = readForm(path);
        ASSERT_TRUE(read.ok()) << read.error();
        ASSERT_TRUE(read.value().warnings.empty()) << read.value().warnings.front();
        ASSERT_TRUE(other.loadControl(*controlRecord(read.value())).ok());
        other.size(120, 300);
        other.expose();
    });
    // Holding every decoded bomb took Bombs × 128 MB; one at a time stays
    // below four, with the allocator's slack and a sanitizer's quarantine of
    // freed blocks (256 MB) around the one being decoded.
    if (grown) {
        EXPECT_LT(*grown, 4 * decodedBytes) << "resident memory grew by " << *grown << " bytes";
    }

    Stacklet& loaded = *other.control();
    const Surface& cells = privateOf(loaded).picCache().surface();
    for (int32_t n = 1; n <= Bombs; ++n) {
        const Point centre{16, ImageCache::Strip{}.cellTop(n) + 16};
        EXPECT_EQ(hex(cells.pixel(centre.x, centre.y)), hex(opaque(200, 30, 30))) << "cell " << n;
    }
    loaded.setMenuItemCur(Bombs);
    Variant icon;
    ASSERT_EQ(getProperty(loaded, "MenuItemIcon", icon), DispStatus::Ok);
    const Picture& picture = *icon.get<Picture>();
    EXPECT_EQ(picture.width(), 8192);
    EXPECT_EQ(picture.height(), 3900);

    // Saved again, every item holds the bytes it was loaded from.
    const FormControlRecord saved = recordOf(loaded, "Stacklet1");
    for (int32_t i = 1; i <= Bombs; ++i) {
        Picture stored;
        ASSERT_EQ(toPicture(saved.properties.ReadProperty("MenuItemIcon1" + std::to_string(i), Variant()), stored),
                  DispStatus::Ok);
        EXPECT_EQ(stored.object()->bytes(), bomb) << "item " << i;
    }
}

} // namespace
} // namespace stacklet::testing
