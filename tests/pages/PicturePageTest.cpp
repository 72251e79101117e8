// MenuItemObjects and its picture: the image shows the item's picture by
// reference, applying always hands it back by reference, and cmdBrowse
// loads a chosen file into the image and marks the page changed, whatever
// the file holds.

#include "PageTesting.h"
#include "RecordingControl.h"

#include "stacklet/platform/PngWriter.h"
#include "support/PictureBuilders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace stacklet::pagetest {
namespace {

// Drives the page through code's event methods or a click on browse, then checks the image, the
// control's recorded calls and the page's changed mark. GoogleTest builds a new fixture for each
// test, so no picture, request or answer carries over.
class PicturePage : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal check in SetUp keeps the test body from running, so the tests use these pointers
        // without checking them again.
        ASSERT_NE(image, nullptr);
        ASSERT_NE(dialog, nullptr);
        ASSERT_NE(browse, nullptr);
        page().setSelectedControls({control});
        // Stands for the user at the dialog. The lambda reads answer through this at the time of
        // the click, so a test can change the reply between clicks without setting the service
        // again.
        dialog->setService([this](const FileOpenRequest& request) {
            requests.push_back(request);
            return answer;
        });
    }

    PropertyPage& page() { return code->page(); }

    // A 5 x 3 PNG in the test's own folder.
    static std::string writePictureFile(const std::string& name)
    {
        // Width and height differ, so a picture loaded with the two swapped would fail the size
        // checks. The 15 pixels are 5 x 3.
        Image32 pixels{5, 3, std::vector<Pixel>(15, 0xFF336699u), false};
        const Result<std::vector<uint8_t>> png = encodePng(pixels);
        // ASSERT_TRUE needs a function that returns void, so a failed encoding is only recorded
        // here and an empty file is written in its place.
        EXPECT_TRUE(png.ok()) << png.error();
        return writeFile(name, png.ok() ? png.value() : std::vector<uint8_t>{});
    }
    static std::string writeFile(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        // A folder of the test's own: removed when the program ends, shared with no other run.
        static const std::string folder = picturetest::makeTempDir();
        const std::filesystem::path path = std::filesystem::path(folder) / name;
        // The stream is a temporary that closes at the end of this statement, so the bytes are in
        // the file before its path is handed out.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    std::streamsize(bytes.size()));
        return path.string();
    }

    std::shared_ptr<RecordingControl> control = RecordingControl::withPageProperties();
    // Must stay declared before image, dialog and browse: members are initialised in declaration
    // order, and those three are looked up on this object's page.
    std::unique_ptr<PropertyPageCode> code = createPropertyPage("MenuItemObjects");
    PageImage* image = imageOf(code->page());
    PageCommonDialog* dialog = dialogOf(code->page());
    PageCommandButton* browse = browseButtonOf(code->page());
    // Empty means the user cancels, which is the state at the start of a test; a value is the path
    // of the chosen file.
    std::optional<std::string> answer;
    std::vector<FileOpenRequest> requests;
};

TEST_F(PicturePage, TheImageShowsTheItemsPictureByReferenceAndNothingClearsIt)
{
    const Picture icon = LoadPicture();
    control->setValue("MenuItemIcon", Variant(icon));
    code->PropertyPage_SelectionChanged();
    EXPECT_TRUE(image->Picture() == icon) << "the same picture object, not a copy";

    // An object variant holding nothing does clear the image, unlike the text value further down,
    // which leaves it alone.
    control->setValue("MenuItemIcon", Variant::nothing());
    code->PropertyPage_SelectionChanged();
    EXPECT_TRUE(image->Picture().isNothing());

    // A value that is no picture is skipped: the image keeps what it shows.
    image->setPicture(icon);
    control->setValue("MenuItemIcon", Variant("not a picture"));
    code->PropertyPage_SelectionChanged();
    EXPECT_TRUE(image->Picture() == icon);
}

TEST_F(PicturePage, ApplyingPutsTheImagesPictureByReferenceEveryTime)
{
    const Picture icon = LoadPicture();
    control->setValue("MenuItemIcon", Variant(icon));
    code->PropertyPage_SelectionChanged();
    // The image is untouched between the rounds, so the second one shows that the put doesn't
    // depend on a change of picture.
    for (int round = 1; round <= 2; ++round) {
        // Emptied first, so that a picture found afterwards can only have come from this round's
        // apply.
        control->setValue("MenuItemIcon", Variant::nothing());
        control->clearCalls();
        code->PropertyPage_ApplyChanges();
        // The log was cleared just before applying, so index 1 is the second call of this apply in
        // both rounds.
        EXPECT_EQ(control->calls()[1], "putref MenuItemIcon") << "round " << round;
        const Picture* applied = control->value("MenuItemIcon").get<Picture>();
        ASSERT_NE(applied, nullptr) << "round " << round;
        EXPECT_TRUE(*applied == icon) << "round " << round;
    }
}

TEST_F(PicturePage, BrowseShowsTheDesignedDialogAndLoadsTheChosenFileIntoTheImage)
{
    code->PropertyPage_SelectionChanged();
    // Cleared so that the changed mark checked below can only come from the click.
    page().setChanged(false);
    answer = writePictureFile("chosen.png");
    browse->fireClick();

    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].title, "Open Picture (bmp)");
    EXPECT_EQ(requests[0].filter, "IconFiles(*.ico)|*.ico");
    EXPECT_EQ(requests[0].fileName, "*.ico");
    EXPECT_EQ(requests[0].defaultExt, "bmp");
    // The dialog keeps the chosen path in place of the "*.ico" it was opened with; a later cancel
    // depends on that.
    EXPECT_EQ(dialog->FileName, *answer);
    EXPECT_EQ(image->Picture().width(), 5);
    EXPECT_EQ(image->Picture().height(), 3);
    EXPECT_TRUE(page().Changed());
    EXPECT_TRUE(control->value("MenuItemIcon").isNothing()) << "the control gets the picture only on apply";

    code->PropertyPage_ApplyChanges();
    const Picture* applied = control->value("MenuItemIcon").get<Picture>();
    ASSERT_NE(applied, nullptr);
    EXPECT_TRUE(*applied == image->Picture());
}

TEST_F(PicturePage, AFileThatIsNoPictureKeepsTheImageAndStillMarksThePageChanged)
{
    const Picture icon = LoadPicture();
    image->setPicture(icon);
    const std::string text = "no picture here";
    // The name ends in .png but the content is plain text, so the load fails on what the file
    // holds.
    answer = writeFile("not-a-picture.png", std::vector<uint8_t>(text.begin(), text.end()));
    browse->fireClick();
    EXPECT_TRUE(image->Picture() == icon);
    EXPECT_TRUE(page().Changed());
}

TEST_F(PicturePage, ACancelGoesOnWithTheFileNameTheDialogStillHolds)
{
    // Nothing chosen yet: the dialog still holds "*.ico", which names no file.
    const Picture icon = LoadPicture();
    image->setPicture(icon);
    browse->fireClick();
    EXPECT_EQ(dialog->FileName, "*.ico");
    EXPECT_TRUE(image->Picture() == icon);
    EXPECT_TRUE(page().Changed());

    // After a choice, a cancel loads that same file again.
    answer = writePictureFile("again.png");
    browse->fireClick();
    const Picture chosen = image->Picture();
    // Back to cancelling, while the dialog's FileName still holds the path from the click before.
    answer.reset();
    page().setChanged(false);
    browse->fireClick();
    EXPECT_EQ(requests.size(), 3u);
    // The size alone would also match an image left untouched; a different object proves that the
    // file was loaded a second time.
    EXPECT_FALSE(image->Picture() == chosen) << "a new picture object";
    EXPECT_EQ(image->Picture().width(), 5);
    EXPECT_TRUE(page().Changed());
}

TEST_F(PicturePage, ADialogThatFailsStopsTheClickWithNothingChanged)
{
    const Picture icon = LoadPicture();
    image->setPicture(icon);

    // With this set, the cancel raises an error that ends the click before the load and before the
    // page is marked. The request count of 1 shows that the dialog was still reached.
    dialog->CancelError = true;
    browse->fireClick();
    EXPECT_EQ(requests.size(), 1u);
    EXPECT_TRUE(image->Picture() == icon);
    EXPECT_FALSE(page().Changed()) << "a cancel reported as an error";

    dialog->setService({});
    // A picture that would load, so an unchanged image shows that the click stopped before any
    // file was read.
    answer = writePictureFile("unseen.png");
    browse->fireClick();
    EXPECT_TRUE(image->Picture() == icon);
    EXPECT_FALSE(page().Changed()) << "no file dialog to show";
}

} // namespace
} // namespace stacklet::pagetest
