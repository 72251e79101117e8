#include "FormDocument.h"

#include "host/common/ControlForms.h"

#include <filesystem>
#include <system_error>

namespace stacklet {

void FormDocument::reset()
{
    m_path.clear();
    m_form = Form{};
    m_controlIndex = NoControl;
    m_modified = false;
}

Result<FormControlRecord> FormDocument::open(const std::string& path)
{
    Result<Form> form = readForm(path);
    if (!form)
        return Error{form.error()};
    Result<const FormControlRecord*> found = requireControlRecord(form.value(), path);
    if (!found)
        return Error{found.error()};
    const FormControlRecord* record = found.value();
    const size_t index = size_t(record - form.value().controls.data());
    FormControlRecord hosted = *record;
    m_form = std::move(form).value();
    m_form.warnings.clear();
    m_controlIndex = index;
    m_path = path;
    m_modified = false;
    return hosted;
}

Status FormDocument::save(FormControlRecord record, const std::string& path)
{
    Form form = m_form;
    size_t index = m_controlIndex;
    if (index == NoControl) {
        index = form.controls.size();
        form.controls.push_back(FormControlRecord{});
    }
    form.controls[index] = std::move(record);
    if (Status written = writeForm(form, path); !written)
        return written;
    m_form = std::move(form);
    m_controlIndex = index;
    m_path = path;
    m_modified = false;
    return {};
}

std::string FormDocument::displayName() const
{
    if (m_path.empty())
        return "Untitled";
    return std::filesystem::path(m_path).filename().string();
}

std::string FormDocument::folder() const
{
    if (m_path.empty())
        return {};
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(m_path, error);
    return error ? std::string() : absolute.parent_path().string() + "/";
}

} // namespace stacklet
