/*
 * Checks how a box converts between its whole-pixel size and the units its callers use. Position
 * and size are in the parent's units, whereas ScaleWidth, ScaleHeight and the text measures are in
 * the box's own. Values are rounded to pixels when set and computed back from those pixels when
 * read, so a reading can differ from what was set.
 */
#include "BoxTesting.h"

namespace stacklet {
namespace {

TEST(PictureBoxScale, ScaleSizeIsThePixelSizeInTheBoxsUnits)
{
    PictureBox box("picTest", nullptr);
    box.setPixelSize(51, 36);
    // A new box counts in twips, 15 to the pixel: 51 pixels read as 765 and 36 as 540. Changing
    // the mode changes the readings and leaves the pixels alone.
    EXPECT_EQ(box.ScaleMode(), ScaleModes::Twips);
    EXPECT_EQ(box.ScaleWidth(), 765.0f);
    EXPECT_EQ(box.ScaleHeight(), 540.0f);
    box.setScaleMode(ScaleModes::Pixels);
    EXPECT_EQ(box.ScaleWidth(), 51.0f);
    EXPECT_EQ(box.ScaleHeight(), 36.0f);
}

// One value followed both ways: 22.5 twips are 1.5 pixels, kept as 2, which read back as 30 twips.
struct PlacementCase {
    int16_t parentMode;
    float value;      // in the parent's units
    int32_t pixels;   // what the box keeps
    float readsBack;  // what Left/Width report
};

class PictureBoxPlacement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(PictureBoxPlacement, ConvertsTheParentsUnitsToWholePixelsTiesToEven)
{
    const PlacementCase& c = GetParam();
    UserControl parent;
    parent.setScaleMode(c.parentMode);
    // The parent has its scale mode before the box converts anything, and it outlives the box,
    // which holds its address.
    PictureBox box("picTest", &parent);
    box.setLeft(c.value);
    box.setTop(c.value);
    box.setWidth(c.value);
    box.setHeight(c.value);
    const std::string what = "mode " + std::to_string(c.parentMode) + ", value " + std::to_string(c.value);
    EXPECT_EQ(box.pixelWidth(), c.pixels) << what;
    EXPECT_EQ(box.pixelHeight(), c.pixels) << what;
    EXPECT_EQ(box.Left(), c.readsBack) << what;
    EXPECT_EQ(box.Top(), c.readsBack) << what;
    EXPECT_EQ(box.Width(), c.readsBack) << what;
    EXPECT_EQ(box.Height(), c.readsBack) << what;
    // The surface follows the rounded size too, down to a width of 0 for the 7 twips case.
    EXPECT_EQ(box.surface().width(), c.pixels) << what;
}

INSTANTIATE_TEST_SUITE_P(Units, PictureBoxPlacement,
                         ::testing::Values(PlacementCase{ScaleModes::Twips, 765.0f, 51, 765.0f},
                                           PlacementCase{ScaleModes::Twips, 990.0f, 66, 990.0f},
                                           PlacementCase{ScaleModes::Twips, 22.5f, 2, 30.0f},   // 1.5 px
                                           PlacementCase{ScaleModes::Twips, 37.5f, 2, 30.0f},   // 2.5 px
                                           PlacementCase{ScaleModes::Twips, 52.5f, 4, 60.0f},   // 3.5 px
                                           PlacementCase{ScaleModes::Twips, 7.0f, 0, 0.0f},     // 0.47 px
                                           PlacementCase{ScaleModes::Pixels, 2.5f, 2, 2.0f},
                                           PlacementCase{ScaleModes::Pixels, 3.5f, 4, 4.0f},
                                           PlacementCase{ScaleModes::Pixels, 3.49f, 3, 3.0f},
                                           PlacementCase{ScaleModes::Pixels, 40.0f, 40, 40.0f}));

TEST(PictureBoxScale, WithoutAParentPositionsArePixels)
{
    PictureBox box("picTest", nullptr);
    // The box's own twips mode plays no part here: 765 stays 765 pixels instead of becoming 51,
    // and 12.5 is a tie that goes to the even 12.
    box.setWidth(765.0f);
    box.setLeft(12.5f);
    EXPECT_EQ(box.pixelWidth(), 765);
    EXPECT_EQ(box.Left(), 12.0f);
}

TEST(PictureBoxScale, NegativeSizesBecomeEmpty)
{
    PictureBox box("picTest", nullptr);
    // Each side is limited to 0 on its own, so a negative width leaves the height of 10 as given.
    box.setPixelSize(-5, 10);
    EXPECT_EQ(box.pixelWidth(), 0);
    EXPECT_EQ(box.pixelHeight(), 10);
    box.setHeight(-1.0f);
    EXPECT_EQ(box.pixelHeight(), 0);
}

TEST(PictureBoxScale, TextMetricsAreInTheBoxsUnits)
{
    PictureBox box("picTest", nullptr);
    const float pixels = box.Font().textWidth("Item");
    const float lines = box.Font().textHeight("a\nb");
    // With a width of 0 the comparisons below would hold whatever the unit factor was.
    ASSERT_GT(pixels, 0.0f);
    EXPECT_EQ(box.TextWidth("Item"), pixels * 15.0f);
    EXPECT_EQ(box.TextHeight("a\nb"), lines * 15.0f);
    box.setScaleMode(ScaleModes::Pixels);
    EXPECT_EQ(box.TextWidth("Item"), pixels);
    EXPECT_EQ(box.TextHeight("a\nb"), lines);
}

TEST(PictureBoxScale, TheDefaultFontIsTheProcesssDefault)
{
    PictureBox box("picTest", nullptr);
    EXPECT_EQ(box.Font().family(), Font::defaultFont().family());
    EXPECT_EQ(box.Font().points(), 8.0f);
}

} // namespace
} // namespace stacklet
