#pragma once
// The form file the designer edits: where it lives, the records it holds
// besides the hosted control's (kept as they were when saving), and whether
// the control changed since the file was opened or saved.

#include "persist/FormFile.h"
#include "stacklet/platform/Result.h"

#include <cstddef>
#include <string>

namespace stacklet {

class FormDocument {
public:
    // A form not yet saved anywhere.
    void reset();
    // Reads `path`; on success the document is that file, unmodified, and the
    // result is the record of the control to host. On failure nothing changes.
    [[nodiscard]] Result<FormControlRecord> open(const std::string& path);
    // Writes the form to `path` with `record` as the hosted control's record;
    // on success the document is that file, unmodified. A failed save leaves
    // the file on disk as it was.
    [[nodiscard]] Status save(FormControlRecord record, const std::string& path);

    [[nodiscard]] const std::string& path() const { return m_path; }
    // The file's name without its folder, or "Untitled".
    [[nodiscard]] std::string displayName() const;
    // The folder the form's relative picture addresses start from, with a
    // trailing '/'; empty for a form not yet saved (the current folder).
    [[nodiscard]] std::string folder() const;

    [[nodiscard]] bool modified() const { return m_modified; }
    void setModified(bool modified) { m_modified = modified; }

private:
    std::string m_path;
    Form m_form;
    // Where the hosted control's record is in m_form.controls; none for a new form.
    size_t m_controlIndex{NoControl};
    bool m_modified{false};

    static constexpr size_t NoControl = size_t(-1);
};

} // namespace stacklet
