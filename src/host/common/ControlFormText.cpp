/*
 * Wraps one control in a temporary Form to write it as text, and parses such text back to its
 * record.
 */
#include "host/common/ControlFormText.h"

namespace stacklet {

std::string formTextOf(Stacklet& control, std::string name)
{
    Form form;
    form.controls.push_back(recordOf(control, std::move(name)));
    return formatForm(form);
}

Result<ControlFormText> parseControlForm(std::string_view text, std::string_view origin)
{
    Result<Form> form = parseForm(text, origin);
    if (!form)
        return Error{form.error()};
    Result<const FormControlRecord*> record = requireControlRecord(form.value(), origin);
    if (!record)
        return Error{record.error()};
    // The record is copied because the form it lies in ends with this call.
    return ControlFormText{*record.value(), std::move(form.value().warnings)};
}

} // namespace stacklet
