#pragma once
// How the pages reach the control: by property name on the first selected
// control, never through its C++ type, so a page works with any object that
// has properties of these names. A page is a table of fields, each a
// property and the text box or image that shows it; the page shows and
// applies them in the table's order. Each field is one statement of the
// page's handler: when it fails (nothing selected, no such property, a value
// the property's type refuses) it changes nothing and the handler goes on.

#include "stacklet/platform/PropertyPage.h"

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace stacklet {

// Every page's form, in twips (395 x 233 pixels at 15 twips a pixel).
inline constexpr int32_t PageWidth = 5925;
inline constexpr int32_t PageHeight = 3495;

// A property and the control of the page that shows it: a text box (a
// number shows as its decimal digits, and the text goes back for the
// property to convert) or an image (the picture, put back by reference).
struct PageField {
    std::string_view property;
    PageTextBox* text{nullptr};
    PageImage* image{nullptr};
};

// A page made of fields: SelectionChanged shows them and ApplyChanges
// applies them, both in the order given; a change of text in any of its
// text boxes, typed or loaded, marks the page changed.
class FieldPage : public PropertyPageCode {
public:
    FieldPage(const FieldPage&) = delete;
    FieldPage& operator=(const FieldPage&) = delete;

    [[nodiscard]] PropertyPage& page() override { return m_page; }
    void PropertyPage_SelectionChanged() override;
    void PropertyPage_ApplyChanges() override;

protected:
    explicit FieldPage(std::string caption) : m_page(std::move(caption), PageWidth, PageHeight) {}
    // Lists the page's controls for its container, in the order given, and
    // its fields; both must outlive the page (members of the page class).
    void bind(std::initializer_list<PageControl*> controls, std::initializer_list<PageField> fields);

    PropertyPage m_page;

private:
    std::vector<PageField> m_fields;
};

} // namespace stacklet
