/*
 * Turns a live control into a form record and finds such a record again in a loaded form. Both
 * directions rely on the same class name, compared through sameName.
 */
#include "host/common/ControlForms.h"

#include "stacklet/platform/Dispatch.h"

namespace stacklet {

FormControlRecord recordOf(Stacklet& control, std::string name)
{
    FormControlRecord record;
    record.name = std::move(name);
    record.className = std::string(ControlClassName);
    record.width = control.clientWidth();
    record.height = control.clientHeight();
    control.UserControl_WriteProperties(record.properties);
    return record;
}

const FormControlRecord* controlRecord(const Form& form)
{
    // The first match wins. The pointer leads into the form's own list, so it must not outlive the
    // form.
    for (const FormControlRecord& record : form.controls)
        if (sameName(record.className, ControlClassName))
            return &record;
    return nullptr;
}

Result<const FormControlRecord*> requireControlRecord(const Form& form, std::string_view origin)
{
    if (const FormControlRecord* record = controlRecord(form))
        return record;
    return Error{std::string(origin) + ": the form holds no " + std::string(ControlClassName) + " control"};
}

} // namespace stacklet
