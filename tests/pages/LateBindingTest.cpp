// The pages against an object that only has properties of the control's
// names: what SelectionChanged reads and ApplyChanges writes, in which
// order, and how a failing statement is skipped.

#include "PageTesting.h"
#include "RecordingControl.h"

#include "stacklet/Properties.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace stacklet::pagetest {
namespace {

// Keeps the page's code alive; page() hands out a reference obtained through it, which must not be
// used after this object is gone.
struct OpenedPage {
    std::unique_ptr<PropertyPageCode> code;
    PropertyPage& page() { return code->page(); }
};

// Sets the selection but runs no handler: the tests call SelectionChanged and ApplyChanges
// themselves, so each recorded call can be traced to one of them. The name must be a known page,
// since the factory returns null for others.
OpenedPage openWith(std::string_view name, std::vector<std::shared_ptr<Dispatch>> selected)
{
    OpenedPage opened{createPropertyPage(name)};
    opened.page().setSelectedControls(std::move(selected));
    return opened;
}

// Expected traffic for one page. The call lists are in the order the handlers work, while the text
// lists follow the order of the boxes, so they differ: Menues reads MenuStartup first but lists
// txtMenuCur first.
struct OrderCase {
    std::string_view page;
    std::vector<std::string> loadCalls;
    std::vector<std::string> loadedTexts;
    std::vector<std::pair<std::string, std::string>> typed;
    std::vector<std::string> applyCalls;
};

// Built on the first call and shared by the tests, which only read it. MenuItemObjects has four
// calls for three boxes, because its icon has no text box; the icon is written back with putref,
// as an object reference.
const std::vector<OrderCase>& orderCases()
{
    static const std::vector<OrderCase> cases{
        {"Menues",
         {"get MenuStartup", "get MenusMax", "get MenuCur"},
         {"txtMenuCur=3", "txtMenusMax=4", "txtMenuStartup=2"},
         {{"txtMenuCur", "6"}, {"txtMenusMax", "5"}, {"txtMenuStartup", "1"}},
         {"put MenuStartup 1", "put MenusMax 5", "put MenuCur 6"}},
        {"MenuObjects",
         {"get MenuItemsMax", "get MenuItemCur", "get MenuCaption"},
         {"txtMenuCaption=Mail", "txtMenuItemCur=5", "txtMenuItemsMax=7"},
         {{"txtMenuCaption", "Post"}, {"txtMenuItemCur", "9"}, {"txtMenuItemsMax", "10"}},
         {"put MenuItemsMax 10", "put MenuItemCur 9", "put MenuCaption Post"}},
        {"MenuItemObjects",
         {"get MenuItemCaption", "get MenuItemIcon", "get MenuItemKey", "get MenuItemTag"},
         {"txtMenuItemCaption=Inbox", "txtMenuItemKey=in", "txtMenuItemTag=t1"},
         {{"txtMenuItemCaption", "Sent"}, {"txtMenuItemKey", "out"}, {"txtMenuItemTag", "t2"}},
         {"put MenuItemCaption Sent", "putref MenuItemIcon", "put MenuItemKey out", "put MenuItemTag t2"}},
    };
    return cases;
}

TEST(PageLateBinding, SelectionChangedReadsThePropertiesInOrderAndShowsThemAsText)
{
    for (const OrderCase& c : orderCases()) {
        const auto control = RecordingControl::withPageProperties();
        OpenedPage opened = openWith(c.page, {control});
        opened.code->PropertyPage_SelectionChanged();
        EXPECT_EQ(control->calls(), c.loadCalls) << c.page;
        EXPECT_EQ(textsOf(opened.page()), c.loadedTexts) << c.page;
        EXPECT_TRUE(opened.page().Changed()) << c.page << ": loading values that differ marks the page changed";
    }
}

// A property the control's table gives a page is shown and applied by that
// page, and by no other.
TEST(PageLateBinding, EachPageEditsThePropertiesTheControlsTableGivesIt)
{
    for (const OrderCase& c : orderCases()) {
        std::vector<std::string> given;
        for (const PropertyInfo& info : properties())
            if (info.page == c.page)
                given.push_back("get " + std::string(info.name));
        std::vector<std::string> read = c.loadCalls;
        std::sort(given.begin(), given.end());
        std::sort(read.begin(), read.end());
        EXPECT_EQ(read, given) << c.page;
    }
}

TEST(PageLateBinding, ApplyChangesWritesTheTextsInOrderAndTheirTypesConvertThem)
{
    for (const OrderCase& c : orderCases()) {
        const auto control = RecordingControl::withPageProperties();
        OpenedPage opened = openWith(c.page, {control});
        for (const auto& [box, text] : c.typed)
            typeInto(opened.page(), box, text);
        // SelectionChanged has not run, so the boxes hold only the typed texts and every recorded
        // call comes from this handler.
        opened.code->PropertyPage_ApplyChanges();
        EXPECT_EQ(control->calls(), c.applyCalls) << c.page << ": the page reads nothing back";
        for (const auto& [box, text] : c.typed) {
            const std::string property = box.substr(3); // txtMenuCur → MenuCur
            EXPECT_EQ(control->text(property), text) << c.page << " " << property;
        }
    }
}

TEST(PageLateBinding, TypingIntoAnyTextBoxMarksThePageChanged)
{
    for (const OrderCase& c : orderCases()) {
        for (const auto& [box, text] : c.typed) {
            // A fresh page for each box, since Changed stays set after the first and would hide a
            // box that does not report typing.
            OpenedPage opened = openWith(c.page, {});
            typeInto(opened.page(), box, text);
            EXPECT_TRUE(opened.page().Changed()) << c.page << " " << box;
        }
    }
}

TEST(PageLateBinding, LoadingTheTextsTheBoxesHoldLeavesThePageUnchanged)
{
    for (const OrderCase& c : orderCases()) {
        const auto control = RecordingControl::withPageProperties();
        OpenedPage opened = openWith(c.page, {control});
        opened.code->PropertyPage_SelectionChanged();
        // The first load set Changed; it has to be cleared to see whether the second load, which
        // puts equal texts into the boxes, sets it again.
        opened.page().setChanged(false);
        opened.code->PropertyPage_SelectionChanged();
        EXPECT_FALSE(opened.page().Changed()) << c.page << ": no text changed on the second load";
    }
    // Empty texts into empty boxes: nothing changes on the first load either.
    const auto blank = RecordingControl::withPageProperties();
    // The icon is left alone: it is still loaded, and must not mark the page changed either.
    for (const char* name : {"MenuItemCaption", "MenuItemKey", "MenuItemTag"})
        blank->setValue(name, Variant(""));
    OpenedPage opened = openWith("MenuItemObjects", {blank});
    opened.code->PropertyPage_SelectionChanged();
    EXPECT_FALSE(opened.page().Changed());
}

TEST(PageLateBinding, WithNothingSelectedTheBoxesKeepTheirTextsAndNothingIsApplied)
{
    for (const OrderCase& c : orderCases()) {
        const auto unselected = RecordingControl::withPageProperties();
        OpenedPage opened = openWith(c.page, {});
        for (const auto& [box, text] : c.typed)
            typeInto(opened.page(), box, text);
        const std::vector<std::string> typedTexts = textsOf(opened.page());
        // Typing set Changed, so it is cleared to show that neither handler sets it without a
        // selection.
        opened.page().setChanged(false);

        opened.code->PropertyPage_SelectionChanged();
        opened.code->PropertyPage_ApplyChanges();
        EXPECT_EQ(textsOf(opened.page()), typedTexts) << c.page;
        EXPECT_FALSE(opened.page().Changed()) << c.page;
        EXPECT_TRUE(unselected->calls().empty()) << c.page;
    }
}

TEST(PageLateBinding, OnlyTheFirstSelectedControlIsReadAndWritten)
{
    for (const OrderCase& c : orderCases()) {
        const auto first = RecordingControl::withPageProperties();
        const auto second = RecordingControl::withPageProperties();
        // Both controls start out with the same properties, so the call logs, not the values, tell
        // which one the page used.
        OpenedPage opened = openWith(c.page, {first, second});
        opened.code->PropertyPage_SelectionChanged();
        opened.code->PropertyPage_ApplyChanges();
        EXPECT_FALSE(first->calls().empty()) << c.page;
        EXPECT_TRUE(second->calls().empty()) << c.page;
    }
}

TEST(PageLateBinding, AValueThePropertyRefusesSkipsThatPropertyOnly)
{
    struct Case {
        std::string_view page;
        std::string box;
        std::string text;
        std::string property;
        std::vector<std::string> applied; // the other properties, applied anyway
    };
    // Each text fails to convert to a number the property can hold: letters, an empty text, a
    // trailing letter, and a value above 2147483647, the signed 32-bit limit.
    const Case cases[] = {
        {"Menues", "txtMenusMax", "abc", "MenusMax", {"MenuStartup", "MenuCur"}},
        {"Menues", "txtMenuStartup", "", "MenuStartup", {"MenusMax", "MenuCur"}},
        {"Menues", "txtMenuCur", "3x", "MenuCur", {"MenuStartup", "MenusMax"}},
        {"MenuObjects", "txtMenuItemsMax", "ten", "MenuItemsMax", {"MenuItemCur", "MenuCaption"}},
        {"MenuObjects", "txtMenuItemCur", "99999999999", "MenuItemCur", {"MenuItemsMax", "MenuCaption"}},
    };
    for (const Case& c : cases) {
        const auto control = RecordingControl::withPageProperties();
        OpenedPage opened = openWith(c.page, {control});
        opened.code->PropertyPage_SelectionChanged();
        // Read after loading and before the bad text goes in: a refused write must leave exactly
        // this value.
        const std::string before = control->text(c.property);
        // The other boxes get values of their own, so that applying them shows.
        for (const std::string& other : c.applied)
            typeInto(opened.page(), "txt" + other, other == "MenuCaption" ? "New" : "1");
        typeInto(opened.page(), c.box, c.text);
        // Removes the reads made by the load, so the count of 3 below covers just the writes, the
        // refused one included.
        control->clearCalls();

        opened.code->PropertyPage_ApplyChanges();
        EXPECT_EQ(control->text(c.property), before) << c.page << ": \"" << c.text << "\" into " << c.property;
        for (const std::string& other : c.applied)
            EXPECT_EQ(control->text(other), other == "MenuCaption" ? "New" : "1")
                << c.page << ": " << other << " after \"" << c.text << "\" into " << c.property;
        EXPECT_EQ(control->calls().size(), 3u) << c.page << ": every statement still runs";
    }
}

TEST(PageLateBinding, AnObjectMissingSomePropertiesGetsTheOthers)
{
    // Has no MenusMax, so both reading and writing that property fail.
    const auto partial = std::make_shared<RecordingControl>(std::vector<RecordingControl::Property>{
        {"MenuCur", VarType::Long, Variant(int32_t(2))},
        {"MenuStartup", VarType::String, Variant("first")},
    });
    OpenedPage opened = openWith("Menues", {partial});
    // Typed before the load: the read of MenusMax fails, so the 9 stays while the other two boxes
    // are filled.
    typeInto(opened.page(), "txtMenusMax", "9");
    opened.code->PropertyPage_SelectionChanged();
    EXPECT_EQ(textsOf(opened.page()),
              (std::vector<std::string>{"txtMenuCur=2", "txtMenusMax=9", "txtMenuStartup=first"}));
    typeInto(opened.page(), "txtMenuCur", "4");
    partial->clearCalls();
    opened.code->PropertyPage_ApplyChanges();
    // The missing property leaves no entry in the log, unlike a refused value, and the writes
    // around it still happen. MenuStartup gets back the text that was loaded into its box.
    EXPECT_EQ(partial->calls(), (std::vector<std::string>{"put MenuStartup first", "put MenuCur 4"}));
    EXPECT_EQ(partial->text("MenuCur"), "4");
}

} // namespace
} // namespace stacklet::pagetest
