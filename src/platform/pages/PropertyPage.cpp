/*
 * Finds controls by name; the typed lookup narrows the untyped one's result.
 */
#include "stacklet/platform/PropertyPage.h"

namespace stacklet {

PageControl* PropertyPage::control(std::string_view name) const
{
    // Control names, like member names, ignore case.
    for (PageControl* control : m_controls)
        if (sameName(control->name(), name))
            return control;
    return nullptr;
}

PageTextBox* PropertyPage::textBox(std::string_view name) const
{
    PageControl* found = control(name);
    // A control of another kind gives null, just as an unknown name does.
    return found && found->kind() == PageControlKind::TextBox ? static_cast<PageTextBox*>(found) : nullptr;
}

} // namespace stacklet
