/*
 * Splits a form file into the controls the designer shows and those it only carries along, and
 * joins the two again on saving. Opening gathers everything in locals and replaces the members
 * once the limits are met. The hosted records go to the caller and are not held here, so saving
 * needs them handed back. Since the kept records are written first, a file that mixed both kinds
 * comes back in another order.
 */
#include "FormDocument.h"

#include "host/common/ControlForms.h"
#include "platform/runtime/ShownText.h"
#include "stacklet/platform/Dispatch.h"

#include <filesystem>
#include <system_error>

namespace stacklet {

void FormDocument::reset()
{
    m_path.clear();
    m_kept.clear();
    m_lostEntries.clear();
    m_keptNotes.clear();
}

Result<std::vector<FormControlRecord>> FormDocument::open(const std::string& path)
{
    Result<Form> form = readForm(path);
    if (!form)
        return Error{form.error()};
    std::vector<FormControlRecord> hosted;
    std::vector<FormControlRecord> kept;
    std::vector<std::string> notes;
    uint64_t pixels = 0;
    for (FormControlRecord& record : form.value().controls) {
        if (sameName(record.className, ControlClassName)) {
            // Summed over the hosted controls only: 1000 of 300 x 200 make 60,000,000 pixels and
            // pass, 1000 of 300 x 250 make 75,000,000 and are refused.
            pixels += uint64_t(record.width) * uint64_t(record.height);
            hosted.push_back(std::move(record));
            continue;
        }
        notes.push_back(path + ": control " + shownText(record.name) + " is of the class " +
                        shownText(record.className) + ", which the designer does not show; it is kept as it is");
        kept.push_back(std::move(record));
    }
    if (hosted.size() > MaxControls)
        return Error{path + ": the form has " + std::to_string(hosted.size()) + " controls; the designer holds at most " +
                     std::to_string(MaxControls)};
    if (pixels > MaxPixels)
        return Error{path + ": the form's controls cover " + std::to_string(pixels) +
                     " pixels in all; the designer holds at most " + std::to_string(MaxPixels) + " (8192 x 8192)"};
    m_kept = std::move(kept);
    m_keptNotes = std::move(notes);
    m_lostEntries = std::move(form.value().warnings);
    m_path = path;
    return hosted;
}

Status FormDocument::save(std::vector<FormControlRecord> hosted, const std::string& path)
{
    Form form;
    form.controls = m_kept;
    for (FormControlRecord& record : hosted)
        form.controls.push_back(std::move(record));
    if (Status written = writeForm(form, path); !written)
        return written;
    m_path = path;
    // The kept records and their notes stay, as the new file has those controls too.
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
    // With /home/work as the current folder, "forms/menu.json" gives "/home/work/forms/".
    return error ? std::string() : absolute.parent_path().string() + "/";
}

std::string withFormExtension(const std::string& path)
{
    // "menu" becomes "menu.json", while "menu.v2" already counts as having an extension and stays.
    if (path.empty() || std::filesystem::path(path).has_extension())
        return path;
    return path + ".json";
}

} // namespace stacklet
