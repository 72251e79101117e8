/*
 * Splits the records of a form file into those handed out to be hosted and those kept aside
 * untouched, and joins the two again on save. The members change only after the file has been read
 * or written, so a failure leaves the document as it was.
 */
#include "FormDocument.h"

#include "host/common/ControlForms.h"
#include "stacklet/platform/Dispatch.h"

#include <filesystem>
#include <system_error>

namespace stacklet {

void FormDocument::reset()
{
    m_path.clear();
    m_kept.clear();
    m_lostEntries.clear();
}

Result<std::vector<FormControlRecord>> FormDocument::open(const std::string& path)
{
    Result<Form> form = readForm(path);
    if (!form)
        return Error{form.error()};
    std::vector<FormControlRecord> hosted;
    std::vector<FormControlRecord> kept;
    for (FormControlRecord& record : form.value().controls)
        (sameName(record.className, ControlClassName) ? hosted : kept).push_back(std::move(record));
    m_kept = std::move(kept);
    m_lostEntries = std::move(form.value().warnings);
    m_path = path;
    return hosted;
}

Status FormDocument::save(std::vector<FormControlRecord> hosted, const std::string& path)
{
    Form form;
    // Copied, not moved: the kept records are needed again by the next save. They go first,
    // whatever their position among the hosted ones was when opened.
    form.controls = m_kept;
    for (FormControlRecord& record : hosted)
        form.controls.push_back(std::move(record));
    if (Status written = writeForm(form, path); !written)
        return written;
    m_path = path;
    m_lostEntries.clear();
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

std::string withFormExtension(const std::string& path)
{
    // "forms/menu" becomes "forms/menu.json"; "menu.txt" and an empty path come back unchanged.
    if (path.empty() || std::filesystem::path(path).has_extension())
        return path;
    return path + ".json";
}

} // namespace stacklet
