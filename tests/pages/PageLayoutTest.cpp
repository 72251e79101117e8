// Each page's form: its caption and size, and every control's name, kind,
// place and size in twips, tab index and text, pinned as a table.

#include "PageTesting.h"

#include <gtest/gtest.h>

#include <ostream>

namespace stacklet::pagetest {
namespace {

struct ControlRow {
    std::string name;
    PageControlKind kind;
    PageGeometry at;
    int32_t tabIndex;
    std::string text; // a label's or button's caption, a text box's text

    friend bool operator==(const ControlRow& a, const ControlRow& b)
    {
        return a.name == b.name && a.kind == b.kind && a.at.left == b.at.left && a.at.top == b.at.top &&
               a.at.width == b.at.width && a.at.height == b.at.height && a.tabIndex == b.tabIndex &&
               a.text == b.text;
    }
    friend void PrintTo(const ControlRow& row, std::ostream* os)
    {
        constexpr const char* Kinds[] = {"label", "text box", "image", "command button", "common dialog"};
        *os << row.name << " (" << Kinds[int(row.kind)] << ") at " << row.at.left << ", " << row.at.top << "; "
            << row.at.width << " x " << row.at.height << ", tab " << row.tabIndex << ", \"" << row.text << '"';
    }
};

ControlRow rowOf(const PageControl& control)
{
    std::string text;
    switch (control.kind()) {
    case PageControlKind::Label:
        text = static_cast<const PageLabel&>(control).Caption();
        break;
    case PageControlKind::TextBox:
        text = static_cast<const PageTextBox&>(control).Text();
        break;
    case PageControlKind::CommandButton:
        text = static_cast<const PageCommandButton&>(control).Caption();
        break;
    case PageControlKind::Image:
    case PageControlKind::CommonDialog:
        break;
    }
    return {control.name(), control.kind(), control.geometry(), control.tabIndex(), text};
}

constexpr auto Label = PageControlKind::Label;
constexpr auto TextBox = PageControlKind::TextBox;
constexpr auto Image = PageControlKind::Image;
constexpr auto Button = PageControlKind::CommandButton;
constexpr auto Dialog = PageControlKind::CommonDialog;

struct PageTable {
    std::string_view name;
    std::vector<ControlRow> rows;
};

const std::vector<PageTable>& pageTables()
{
    static const std::vector<PageTable> tables{
        {"Menues",
         {
             {"lblMenuCur", Label, {180, 225, 690, 195}, 0, "MenuCur:"},
             {"txtMenuCur", TextBox, {180, 450, 690, 330}, 1, ""},
             {"lblMenusMax", Label, {180, 900, 825, 195}, 2, "MenusMax:"},
             {"txtMenusMax", TextBox, {180, 1125, 690, 330}, 3, ""},
             {"lblMenuStartup", Label, {180, 1620, 960, 195}, 4, "MenuStartup:"},
             {"txtMenuStartup", TextBox, {180, 1845, 690, 330}, 5, ""},
         }},
        {"MenuObjects",
         {
             {"lblMenuCaption", Label, {180, 225, 990, 195}, 0, "MenuCaption:"},
             {"txtMenuCaption", TextBox, {180, 450, 1590, 330}, 1, ""},
             {"lblMenuItemCur", Label, {180, 900, 990, 195}, 2, "MenuItemCur:"},
             {"txtMenuItemCur", TextBox, {180, 1125, 690, 330}, 3, ""},
             {"lblMenuItemsMax", Label, {180, 1620, 1125, 195}, 4, "MenuItemsMax:"},
             {"txtMenuItemsMax", TextBox, {180, 1845, 690, 330}, 5, ""},
         }},
        {"MenuItemObjects",
         {
             {"lblMenuItemCaption", Label, {90, 120, 1305, 240}, 0, "MenuItemCaption:"},
             {"txtMenuItemCaption", TextBox, {90, 370, 1830, 330}, 1, ""},
             {"Label1", Label, {180, 1125, 1245, 195}, 2, "MenuItemPicture:"},
             {"imgPicture", Image, {180, 1350, 480, 480}, -1, ""},
             {"cmdBrowse", Button, {990, 1395, 1365, 375}, 3, "Browse..."},
             {"lblMenuItemKey", Label, {3240, 90, 1305, 240}, 5, "MenuItemKey:"},
             {"txtMenuItemKey", TextBox, {3240, 345, 1830, 330}, 4, ""},
             {"lblMenuItemTag", Label, {3240, 900, 1305, 240}, 7, "MenuItemTag:"},
             {"txtMenuItemTag", TextBox, {3240, 1155, 1830, 330}, 6, ""},
             {"CommonDialog1", Dialog, {2025, 315, 0, 0}, -1, ""},
         }},
    };
    return tables;
}

TEST(PageLayout, EveryPageHasItsControlsAsDesigned)
{
    ASSERT_EQ(pageTables().size(), PageNames.size());
    for (size_t p = 0; p < PageNames.size(); ++p) {
        const PageTable& table = pageTables()[p];
        ASSERT_EQ(table.name, PageNames[p]) << "the pages in the order the control names them";
        const std::unique_ptr<PropertyPageCode> code = createPropertyPage(table.name);
        ASSERT_NE(code, nullptr) << table.name;
        const PropertyPage& page = code->page();
        EXPECT_EQ(page.Caption(), table.name);
        EXPECT_EQ(page.Width(), 5925) << table.name;
        EXPECT_EQ(page.Height(), 3495) << table.name;
        EXPECT_FALSE(page.Changed()) << table.name;
        EXPECT_TRUE(page.SelectedControls().empty()) << table.name;

        std::vector<ControlRow> actual;
        for (const PageControl* control : page.controls())
            actual.push_back(rowOf(*control));
        EXPECT_EQ(actual, table.rows) << "page " << table.name;
    }
}

TEST(PageLayout, ControlsAreFoundByNameIgnoringCase)
{
    const std::unique_ptr<PropertyPageCode> code = createPropertyPage("MenuItemObjects");
    const PropertyPage& page = code->page();
    ASSERT_NE(page.control("TXTMENUITEMKEY"), nullptr);
    EXPECT_EQ(page.control("TXTMENUITEMKEY")->name(), "txtMenuItemKey");
    EXPECT_EQ(page.control("txtMenuCur"), nullptr) << "a control of another page";
    EXPECT_NE(page.textBox("txtMenuItemTag"), nullptr);
    EXPECT_EQ(page.textBox("lblMenuItemTag"), nullptr) << "a label is no text box";
    EXPECT_EQ(page.textBox("imgPicture"), nullptr) << "an image is no text box";
}

TEST(PageLayout, TheFactoryKnowsThePagesByNameOnly)
{
    for (std::string_view name : {"menues", "MENUOBJECTS", "menuItemObjects"}) {
        const std::unique_ptr<PropertyPageCode> code = createPropertyPage(name);
        ASSERT_NE(code, nullptr) << name;
        EXPECT_TRUE(sameName(code->page().Caption(), name)) << name << " opened " << code->page().Caption();
    }
    for (std::string_view name : {"", "Menus", "MenuItemObject", "Stacklet"})
        EXPECT_EQ(createPropertyPage(name), nullptr) << '"' << name << '"';
}

} // namespace
} // namespace stacklet::pagetest
