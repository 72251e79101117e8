/*
 * Moves a control's state into and out of the record a form keeps for it, and finds that record by
 * class name, either as a plain lookup or with an error naming the form's origin.
 */
#include "stacklet/Form.h"
#include "stacklet/Stacklet.h"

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

void readControl(Stacklet& control, const FormControlRecord& record)
{
    control.UserControl_ReadProperties(record.properties);
    // Without a positive width and height the control keeps its present size and no resize runs;
    // the properties are already read by then.
    if (record.width <= 0 || record.height <= 0)
        return;
    control.setClientSize(record.width, record.height);
    control.UserControl_Resize();
}

const FormControlRecord* controlRecord(const Form& form)
{
    // The first match wins, and the pointer returned goes into form.controls, so it is good only
    // while that list is unchanged.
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
