// The pages on a real control through the headless page frame: values
// applied in order with the control's own messages among them, the pages
// working together through the control's cursors, and the frame's errors.

#include "PageTesting.h"

#include "host/headless/HeadlessContainer.h"
#include "host/headless/HeadlessPages.h"

#include <gtest/gtest.h>

namespace stacklet::pagetest {
namespace {

// Each test gets a fresh host with one 120 by 300 control and a page frame with no page open. The
// helpers turn a failed step into a test failure; their ASSERTs leave only the helper, so the
// calling test runs on after one fails.
class HeadlessPagesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.newControl();
        host.size(120, 300);
        // Drops the lines that creating and sizing the control recorded, so a test's first call
        // returns only what the test itself caused.
        newLines();
    }

    void open(std::string_view name)
    {
        const Status opened = pages.open(name, host.control()->shared_from_this());
        ASSERT_TRUE(opened.ok()) << opened.error();
    }
    void type(std::string_view box, std::string text)
    {
        const Status typed = pages.type(box, std::move(text));
        ASSERT_TRUE(typed.ok()) << typed.error();
    }
    std::vector<std::string> info()
    {
        Result<std::vector<std::string>> lines = pages.info();
        // EXPECT, because ASSERT returns without a value and cannot be used in a function that
        // returns one.
        EXPECT_TRUE(lines.ok()) << lines.error();
        return lines.ok() ? lines.value() : std::vector<std::string>{};
    }
    // Lines the container recorded since the last call.
    std::vector<std::string> newLines()
    {
        // m_seen is an index into the host's list, so this relies on the list only growing; after
        // a clear, the start would lie past the end.
        const auto& all = host.lines();
        std::vector<std::string> out(all.begin() + long(m_seen), all.end());
        m_seen = all.size();
        return out;
    }

    HeadlessContainer host;
    HeadlessPages pages;

private:
    size_t m_seen{0};
};

TEST_F(HeadlessPagesTest, OpeningLoadsTheControlsValuesAndListsTheTextBoxesInTabOrder)
{
    open("MenuItemObjects");
    // The caption "Item" differs from the empty box, which raises Change, so loading alone marks
    // the page changed.
    EXPECT_EQ(info(), (std::vector<std::string>{"txtMenuItemCaption = \"Item\"", "txtMenuItemKey = \"\"",
                                                "txtMenuItemTag = \"\"", "Changed = true"}));
    EXPECT_TRUE(newLines().empty()) << "loading only reads";
    ASSERT_NE(pages.openPage(), nullptr);
    EXPECT_TRUE(imageOf(pages.openPage()->page())->Picture() == host.control()->MenuItemIcon());
}

TEST_F(HeadlessPagesTest, MenuesCreatesTheGroupsBeforeMakingTheNewOneCurrent)
{
    open("Menues");
    type("txtMenusMax", "3");
    type("txtMenuCur", "3");
    ASSERT_TRUE(pages.apply().ok());
    EXPECT_EQ(host.control()->MenusMax(), 3);
    EXPECT_EQ(host.control()->MenuCur(), 3);
    // Startup is applied first, then the count, then the current group: 3 names an existing group
    // only once the count has gone from 1 to 3. The two MenuCaption messages ahead of MenusMax
    // arrive while the count is being raised.
    EXPECT_EQ(newLines(), (std::vector<std::string>{"changed MenuStartup", "changed MenuCaption", "changed MenuCaption",
                                                    "changed MenusMax", "changed MenuCaption", "changed MenuCur"}));
    EXPECT_EQ(info().back(), "Changed = false") << "the frame clears Changed once it applied";

    // The next page shows the group the first one made current.
    open("MenuObjects");
    EXPECT_EQ(info()[0], "txtMenuCaption = \"Menu3\"");
}

TEST_F(HeadlessPagesTest, MenuObjectsChecksTheCurrentItemAgainstTheNewCountAndGoesOn)
{
    open("MenuObjects");
    type("txtMenuItemsMax", "2");
    type("txtMenuItemCur", "4");
    type("txtMenuCaption", "Post");
    ASSERT_TRUE(pages.apply().ok());
    // The count becomes 2 before the current item is checked, so 4 is refused with a beep and a
    // message, and the current item stays 1. The refusal does not stop the page: the caption is
    // still applied and apply() succeeds.
    EXPECT_EQ(newLines(),
              (std::vector<std::string>{"changed MenuItemCaption", "changed MenuItemsMax", "beep",
                                        "msgbox \"The current item must be between 0 and MenuItemsMax\"",
                                        "changed MenuCaption"}));
    EXPECT_EQ(host.control()->MenuItemsMax(), 2);
    EXPECT_EQ(host.control()->MenuItemCur(), 1);
    EXPECT_EQ(host.control()->MenuCaption(), "Post");
}

TEST_F(HeadlessPagesTest, NothingSelectedLoadsAndAppliesNothing)
{
    // Called directly, because open() hands over the host's control and here nothing may be
    // selected.
    ASSERT_TRUE(pages.open("Menues", nullptr).ok());
    EXPECT_EQ(info(), (std::vector<std::string>{"txtMenuCur = \"\"", "txtMenusMax = \"\"", "txtMenuStartup = \"\"",
                                                "Changed = false"}));
    type("txtMenusMax", "4");
    EXPECT_EQ(info().back(), "Changed = true");
    ASSERT_TRUE(pages.apply().ok());
    EXPECT_EQ(host.control()->MenusMax(), 1);
    EXPECT_TRUE(newLines().empty());
}

TEST_F(HeadlessPagesTest, TheFrameNamesWhatItCannotDo)
{
    for (const auto& [what, status] : {std::pair{"type", pages.type("txtMenuCur", "1")},
                                      std::pair{"browse", pages.browse("x.ico")}, std::pair{"apply", pages.apply()}}) {
        ASSERT_FALSE(status.ok()) << what;
        EXPECT_EQ(status.error(), std::string(what) + " needs an open property page: run page first");
    }
    // Kept out of the loop because info() returns a Result holding lines, not a Status; its
    // message also says "pageinfo" rather than "info".
    const Result<std::vector<std::string>> noInfo = pages.info();
    ASSERT_FALSE(noInfo.ok());
    EXPECT_EQ(noInfo.error(), "pageinfo needs an open property page: run page first");

    const Status unknown = pages.open("Stacklet", nullptr);
    ASSERT_FALSE(unknown.ok());
    EXPECT_EQ(unknown.error(), "no property page \"Stacklet\": the pages are Menues, MenuObjects, MenuItemObjects");
    EXPECT_EQ(pages.openPage(), nullptr);

    open("MenuItemObjects");
    // The first three exist on the page but are not text boxes, so the message names their kind;
    // the last belongs to another page.
    const std::pair<const char*, const char*> badBoxes[] = {
        {"lblMenuItemKey", "lblMenuItemKey on page MenuItemObjects is a label, not a text box"},
        {"imgPicture", "imgPicture on page MenuItemObjects is an image, not a text box"},
        {"cmdBrowse", "cmdBrowse on page MenuItemObjects is a command button, not a text box"},
        {"txtMenuCur", "page MenuItemObjects has no control \"txtMenuCur\""},
    };
    for (const auto& [box, message] : badBoxes) {
        const Status typed = pages.type(box, "1");
        ASSERT_FALSE(typed.ok()) << box;
        EXPECT_EQ(typed.error(), message);
    }

    // Browsing needs a cmdBrowse button on the open page, so it fails here even though a page is
    // open.
    open("Menues");
    const Status noButton = pages.browse("x.ico");
    ASSERT_FALSE(noButton.ok());
    EXPECT_EQ(noButton.error(), "page Menues has no button cmdBrowse");
}

} // namespace
} // namespace stacklet::pagetest
