#include "FormLoading.h"

#include "host/common/ControlForms.h"
#include "persist/FormFile.h"

#include <filesystem>
#include <system_error>

namespace stacklet {

Status loadForm(HeadlessContainer& container, const std::string& path)
{
    Result<Form> form = readForm(path);
    if (!form)
        return Error{form.error()};
    Result<const FormControlRecord*> record = requireControlRecord(form.value(), path);
    if (!record)
        return Error{record.error()};
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::absolute(path, error).parent_path();
    container.setBaseAddress(error ? std::string() : folder.string() + "/");
    return container.loadControl(*record.value());
}

Status saveForm(HeadlessContainer& container, const std::string& path)
{
    Form form;
    form.controls.push_back(recordOf(*container.control(), container.controlName()));
    return writeForm(form, path);
}

} // namespace stacklet
