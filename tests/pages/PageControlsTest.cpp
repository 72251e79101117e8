// The page controls on their own: a text box raises Change only when its
// text differs, an image tells its view of every picture it is given, and
// the common dialog's ShowOpen in each of its outcomes.

#include "PageTesting.h"

#include <gtest/gtest.h>

#include <optional>

namespace stacklet::pagetest {
namespace {

TEST(PageTextBox, RaisesChangeAndShowsTheTextOnlyWhenTheTextDiffers)
{
    PageTextBox box("txtAny", {0, 0, 100, 100}, 0);
    std::vector<std::string> seen;
    // Both callbacks write to one list, so the test also fixes their order: the view is told
    // first, then Change runs and already reads the new text.
    box.onTextShown = [&](const std::string& text) { seen.push_back("shown " + text); };
    box.Change = [&] { seen.push_back("change " + box.Text()); };

    // A new box is empty, so this changes nothing. Of the five calls, only those giving 12, 1 and
    // the final empty text differ from what the box holds, which makes six entries.
    box.setText("");
    box.setText("12");
    box.setText("12");
    box.setText("1");
    box.setText("");
    EXPECT_EQ(seen, (std::vector<std::string>{"shown 12", "change 12", "shown 1", "change 1", "shown ", "change "}));
}

TEST(PageImage, TellsItsViewOfEveryPictureItIsGiven)
{
    PageImage image("imgAny", {0, 0, 480, 480});
    EXPECT_TRUE(image.Picture().isNothing()) << "an image starts empty";
    int shown = 0;
    Picture last;
    image.onPictureShown = [&](const Picture& picture) {
        ++shown;
        last = picture;
    };
    const Picture picture = LoadPicture();
    // Unlike a text box, an image does not compare: two calls with one picture notify the view
    // twice, and the empty picture later counts as the third.
    image.setPicture(picture);
    image.setPicture(picture);
    EXPECT_EQ(shown, 2) << "the same picture again is shown again";
    EXPECT_TRUE(last == picture);
    EXPECT_TRUE(image.Picture() == picture) << "held by reference";
    image.setPicture(Picture());
    EXPECT_EQ(shown, 3);
    EXPECT_TRUE(image.Picture().isNothing());
}

TEST(PageCommandButton, ClickRunsTheHandlerWhenThereIsOne)
{
    PageCommandButton button("cmdAny", {0, 0, 10, 10}, 0, "Go");
    button.fireClick(); // no handler: nothing happens
    int clicks = 0;
    // Set after the first click, so a count of 1 shows that the earlier click was not kept for a
    // later handler.
    button.Click = [&] { ++clicks; };
    button.fireClick();
    EXPECT_EQ(clicks, 1);
}

TEST(PageCommonDialog, ShowOpenAsksTheServiceWithTheDialogSettings)
{
    PageCommonDialog dialog("dlgAny", {0, 0, 0, 0});
    dialog.DefaultExt = "bmp";
    dialog.DialogTitle = "Open";
    // FileName works both ways: it goes out in the request as the starting name and is replaced by
    // the service's answer, here from *.ico to chosen.ico.
    dialog.FileName = "*.ico";
    dialog.Filter = "Icons|*.ico";
    // Stays empty unless the service runs, so a call that never reached it can be told from one
    // with empty settings.
    std::optional<FileOpenRequest> asked;
    dialog.setService([&](const FileOpenRequest& request) -> std::optional<std::string> {
        asked = request;
        return "chosen.ico";
    });
    ASSERT_TRUE(dialog.ShowOpen().ok());
    ASSERT_TRUE(asked.has_value());
    EXPECT_EQ(asked->title, "Open");
    EXPECT_EQ(asked->filter, "Icons|*.ico");
    EXPECT_EQ(asked->fileName, "*.ico");
    EXPECT_EQ(asked->defaultExt, "bmp");
    EXPECT_EQ(dialog.FileName, "chosen.ico");
}

TEST(PageCommonDialog, ACancelFailsOnlyWithCancelErrorAndKeepsTheFileName)
{
    struct Case {
        bool hasService;
        bool cancelError;
        bool expectOk;
        std::string expectError;
    };
    // With a service, its empty answer means a cancel, which is an error only when CancelError is
    // set. Without a service the call fails either way, since no box could be shown.
    const Case cases[] = {
        {true, false, true, ""},
        {true, true, false, "the file-open box of dlgAny was cancelled"},
        {false, false, false, "the file-open box of dlgAny cannot be shown: the container offers no file dialog"},
        {false, true, false, "the file-open box of dlgAny cannot be shown: the container offers no file dialog"},
    };
    for (const Case& c : cases) {
        PageCommonDialog dialog("dlgAny", {0, 0, 0, 0});
        dialog.FileName = "before.ico";
        dialog.CancelError = c.cancelError;
        if (c.hasService)
            dialog.setService([](const FileOpenRequest&) { return std::optional<std::string>(); });
        const Status shown = dialog.ShowOpen();
        EXPECT_EQ(shown.ok(), c.expectOk) << "service " << c.hasService << ", CancelError " << c.cancelError;
        // The error text is compared only for a failed Status, as a successful one has none to
        // check.
        if (!shown.ok()) {
            EXPECT_EQ(shown.error(), c.expectError);
        }
        EXPECT_EQ(dialog.FileName, "before.ico") << "service " << c.hasService << ", CancelError " << c.cancelError;
    }
}

} // namespace
} // namespace stacklet::pagetest
