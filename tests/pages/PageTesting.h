#pragma once
// Reaching a page's controls by name from the tests, and printing what a
// failure needs to show.

#include "stacklet/pages/PropertyPages.h"
#include "stacklet/platform/PropertyPage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace stacklet::pagetest {

// The control of that name when it is of the kind T stands for, else null.
template <typename T>
[[nodiscard]] T* controlOf(const PropertyPage& page, std::string_view name, PageControlKind kind)
{
    PageControl* control = page.control(name);
    return control && control->kind() == kind ? static_cast<T*>(control) : nullptr;
}

[[nodiscard]] inline PageImage* imageOf(const PropertyPage& page)
{
    return controlOf<PageImage>(page, "imgPicture", PageControlKind::Image);
}

[[nodiscard]] inline PageCommonDialog* dialogOf(const PropertyPage& page)
{
    return controlOf<PageCommonDialog>(page, "CommonDialog1", PageControlKind::CommonDialog);
}

[[nodiscard]] inline PageCommandButton* browseButtonOf(const PropertyPage& page)
{
    return controlOf<PageCommandButton>(page, "cmdBrowse", PageControlKind::CommandButton);
}

// "NAME=TEXT" for each text box in creation order.
[[nodiscard]] inline std::vector<std::string> textsOf(const PropertyPage& page)
{
    std::vector<std::string> texts;
    for (const PageControl* control : page.controls())
        if (control->kind() == PageControlKind::TextBox)
            texts.push_back(control->name() + "=" + static_cast<const PageTextBox*>(control)->Text());
    return texts;
}

// Types into a text box the test knows is there.
inline void typeInto(const PropertyPage& page, std::string_view box, std::string text)
{
    PageTextBox* found = page.textBox(box);
    ASSERT_NE(found, nullptr) << "page " << page.Caption() << " has no text box " << box;
    found->setText(std::move(text));
}

} // namespace stacklet::pagetest
