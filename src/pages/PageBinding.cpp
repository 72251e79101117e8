#include "pages/PageBinding.h"

#include "stacklet/platform/Dispatch.h"

namespace stacklet {

void showText(const PropertyPage& page, std::string_view property, PageTextBox& box)
{
    Dispatch* control = page.firstSelected();
    if (!control)
        return;
    Variant value;
    if (getProperty(*control, property, value) != DispStatus::Ok)
        return;
    std::string text;
    if (toText(value, text) != DispStatus::Ok)
        return;
    box.setText(std::move(text));
}

void applyText(const PropertyPage& page, std::string_view property, const PageTextBox& box)
{
    if (Dispatch* control = page.firstSelected())
        putProperty(*control, property, Variant(box.Text()));
}

void showPicture(const PropertyPage& page, std::string_view property, PageImage& image)
{
    Dispatch* control = page.firstSelected();
    if (!control)
        return;
    Variant value;
    if (getProperty(*control, property, value) != DispStatus::Ok)
        return;
    Picture picture;
    if (toPicture(value, picture) != DispStatus::Ok)
        return;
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
    for (PageTextBox* box : boxes)
        box->Change = [&page] { page.setChanged(true); };
}

} // namespace stacklet
