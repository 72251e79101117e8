/*
 * Carries values between the first selected control and the boxes of a page: a get converts the
 * property before it touches the box, and a put wraps the box's content in a Variant. Failures end
 * inside these helpers, which is why they return nothing.
 */
#include "pages/PageBinding.h"

#include "stacklet/platform/Dispatch.h"

#include <optional>

namespace stacklet {

namespace {

// The selected control's property, or nothing when there is no selection or
// the get fails.
std::optional<Variant> selectedProperty(const PropertyPage& page, std::string_view property)
{
    // The selection is looked up on every call, so no pointer to a control is kept between calls.
    Dispatch* control = page.firstSelected();
    Variant value;
    if (!control || getProperty(*control, property, value) != DispStatus::Ok)
        return std::nullopt;
    return value;
}

} // namespace

void showText(const PropertyPage& page, std::string_view property, PageTextBox& box)
{
    const std::optional<Variant> value = selectedProperty(page, property);
    std::string text;
    if (value && toText(*value, text) == DispStatus::Ok)
        box.setText(std::move(text));
}

void applyText(const PropertyPage& page, std::string_view property, const PageTextBox& box)
{
    if (Dispatch* control = page.firstSelected())
        putProperty(*control, property, Variant(box.Text()));
}

void showPicture(const PropertyPage& page, std::string_view property, PageImage& image)
{
    const std::optional<Variant> value = selectedProperty(page, property);
    Picture picture;
    if (value && toPicture(*value, picture) == DispStatus::Ok)
        image.setPicture(std::move(picture));
}

void applyPicture(const PropertyPage& page, std::string_view property, const PageImage& image)
{
    if (Dispatch* control = page.firstSelected())
        putPropertyRef(*control, property, Variant(image.Picture()));
}

void addControls(PropertyPage& page, std::initializer_list<PageControl*> controls)
{
    for (PageControl* control : controls)
        page.addControl(*control);
}

void markChangedOnEdit(PropertyPage& page, std::initializer_list<PageTextBox*> boxes)
{
    // Each handler holds the page by reference, so the page must outlive the boxes; the page
    // classes declare m_page before their boxes, which destroys it after them.
    for (PageTextBox* box : boxes)
        box->Change = [&page] { page.setChanged(true); };
}

} // namespace stacklet
