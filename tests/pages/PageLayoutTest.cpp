// Each page's form as a user meets it: every control on the page and clear
// of the others, each label directly above the control it names, the inputs
// reached in reading order by the tab key, and a new page unchanged and empty.

#include "PageTesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace stacklet::pagetest {
namespace {

// A label sits at most this far (twips) above the control it names: 4 pixels.
constexpr int32_t LabelGap = 60;

int32_t right(const PageControl& c) { return c.geometry().left + c.geometry().width; }
int32_t bottom(const PageControl& c) { return c.geometry().top + c.geometry().height; }

bool overlap(const PageControl& a, const PageControl& b)
{
    return a.geometry().left < right(b) && b.geometry().left < right(a) && a.geometry().top < bottom(b) &&
           b.geometry().top < bottom(a);
}

std::string placed(const PageControl& c)
{
    const PageGeometry& g = c.geometry();
    return c.name() + " at " + std::to_string(g.left) + "," + std::to_string(g.top) + " " + std::to_string(g.width) +
           "x" + std::to_string(g.height);
}

bool takesFocus(const PageControl& c)
{
    return c.kind() == PageControlKind::TextBox || c.kind() == PageControlKind::CommandButton;
}

// The pages in the order the control names them, each opened fresh.
class EachPage : public ::testing::TestWithParam<std::string_view> {
protected:
    void SetUp() override
    {
        m_code = createPropertyPage(GetParam());
        ASSERT_NE(m_code, nullptr);
    }
    [[nodiscard]] const PropertyPage& page() const { return m_code->page(); }

private:
    std::unique_ptr<PropertyPageCode> m_code;
};

TEST_P(EachPage, OpensUnchangedWithNothingSelected)
{
    EXPECT_EQ(page().Caption(), GetParam());
    EXPECT_EQ(page().Width(), 5925);
    EXPECT_EQ(page().Height(), 3495);
    EXPECT_FALSE(page().Changed());
    EXPECT_TRUE(page().SelectedControls().empty());
    for (const std::string& text : textsOf(page()))
        EXPECT_EQ(text.back(), '=') << "a text box is filled only by the selection: " << text;
}

TEST_P(EachPage, EveryControlLiesOnThePageClearOfTheOthers)
{
    const auto& controls = page().controls();
    for (size_t i = 0; i < controls.size(); ++i) {
        const PageControl& c = *controls[i];
        EXPECT_TRUE(c.geometry().left >= 0 && c.geometry().top >= 0 && right(c) <= page().Width() &&
                    bottom(c) <= page().Height())
            << placed(c);
        for (size_t j = i + 1; j < controls.size(); ++j)
            EXPECT_FALSE(overlap(c, *controls[j])) << placed(c) << " overlaps " << placed(*controls[j]);
    }
}

TEST_P(EachPage, EachLabelSitsDirectlyAboveWhatItNames)
{
    for (const PageControl* label : page().controls()) {
        if (label->kind() != PageControlKind::Label)
            continue;
        // The nearest control below the label that starts at its left edge.
        const PageControl* below = nullptr;
        for (const PageControl* c : page().controls())
            if (c != label && c->geometry().left == label->geometry().left && c->geometry().top >= bottom(*label) &&
                (!below || c->geometry().top < below->geometry().top))
                below = c;
        ASSERT_NE(below, nullptr) << placed(*label) << " labels nothing";
        EXPECT_LE(below->geometry().top - bottom(*label), LabelGap) << placed(*label) << " above " << placed(*below);
        // lblX reads "X:" and names the text box txtX.
        const std::string& name = label->name();
        if (name.starts_with("lbl")) {
            const std::string property = name.substr(3);
            EXPECT_EQ(static_cast<const PageLabel*>(label)->Caption(), property + ":");
            EXPECT_EQ(below->name(), "txt" + property);
        }
    }
}

TEST_P(EachPage, TheTabKeyVisitsTheInputsInReadingOrder)
{
    // Tab indices are 0 to n - 1, each once, over the controls that have one.
    std::vector<const PageControl*> ordered;
    for (const PageControl* c : page().controls())
        if (c->tabIndex() >= 0)
            ordered.push_back(c);
    std::sort(ordered.begin(), ordered.end(),
              [](const PageControl* a, const PageControl* b) { return a->tabIndex() < b->tabIndex(); });
    for (size_t i = 0; i < ordered.size(); ++i)
        EXPECT_EQ(ordered[i]->tabIndex(), int32_t(i)) << placed(*ordered[i]);
    for (const PageControl* c : page().controls()) {
        if (c->kind() == PageControlKind::Image || c->kind() == PageControlKind::CommonDialog) {
            EXPECT_EQ(c->tabIndex(), -1) << placed(*c) << " takes no focus";
        }
    }

    // Down a column, then on to the top of the next column to the right.
    const PageControl* previous = nullptr;
    for (const PageControl* c : ordered) {
        if (!takesFocus(*c))
            continue;
        if (previous) {
            EXPECT_TRUE(c->geometry().top >= bottom(*previous) || c->geometry().left >= right(*previous))
                << placed(*previous) << " then " << placed(*c);
        }
        previous = c;
    }
    EXPECT_NE(previous, nullptr) << "a page with nothing to type into";
}

INSTANTIATE_TEST_SUITE_P(Pages, EachPage, ::testing::ValuesIn(PageNames),
                         [](const auto& info) { return std::string(info.param); });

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
