/*
 * Moves values between a property page's fields and the first selected control. Binding registers
 * the page's controls and stores its field list; a selection change then reads each property into
 * its field, and an apply writes the fields back in list order, which the pages rely on.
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
    Dispatch* control = page.firstSelected();
    Variant value;
    if (!control || getProperty(*control, property, value) != DispStatus::Ok)
        return std::nullopt;
    return value;
}

void show(const PropertyPage& page, const PageField& field)
{
    const std::optional<Variant> value = selectedProperty(page, field.property);
    // With no selection or a failed get, the field keeps what it showed before.
    if (!value)
        return;
    // A field with no text box must have an image, since that pointer is used unchecked.
    if (field.text) {
        std::string text;
        if (toText(*value, text) == DispStatus::Ok)
            field.text->setText(std::move(text));
    } else if (Picture picture; toPicture(*value, picture) == DispStatus::Ok) {
        // An empty reference clears the image.
        field.image->setPicture(std::move(picture));
    }
}

void apply(const PropertyPage& page, const PageField& field)
{
    Dispatch* control = page.firstSelected();
    if (!control)
        return;
    if (field.text)
        putProperty(*control, field.property, Variant(field.text->Text()));
    else
        putPropertyRef(*control, field.property, Variant(field.image->Picture()));
}

} // namespace

void FieldPage::bind(std::initializer_list<PageControl*> controls, std::initializer_list<PageField> fields)
{
    for (PageControl* control : controls)
        m_page.addControl(*control);
    m_fields.assign(fields);
    // The handler holds this page's address, so the page must not move or die before its text
    // boxes.
    for (const PageField& field : m_fields)
        if (field.text)
            field.text->Change = [this] { m_page.setChanged(true); };
}

void FieldPage::PropertyPage_SelectionChanged()
{
    for (const PageField& field : m_fields)
        show(m_page, field);
}

void FieldPage::PropertyPage_ApplyChanges()
{
    for (const PageField& field : m_fields)
        apply(m_page, field);
}

} // namespace stacklet
