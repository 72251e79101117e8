#pragma once
// The form file the designer edits: where it lives, the records it keeps as
// they were (controls of other classes), and the picture entries that could
// not be read when it was opened (a save over the file loses them).

#include "persist/FormFile.h"
#include "stacklet/platform/Result.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace stacklet {

class FormDocument {
public:
    // What the designer holds: each hosted control is a widget with its own
    // surfaces, so a form of more controls, or of more pixels in all, is
    // refused when it is opened (the other tools read only its first control).
    static constexpr size_t MaxControls = 1000;
    static constexpr uint64_t MaxPixels = uint64_t(64) << 20; // one control of 8192 x 8192

    // A form not yet saved anywhere.
    void reset();
    // Reads `path`; on success the document is that file and the result is
    // the records of the controls to host, in file order (possibly none). On
    // failure nothing changes and the error names the file and the position,
    // or what the designer cannot hold.
    [[nodiscard]] Result<std::vector<FormControlRecord>> open(const std::string& path);
    // Writes the form to `path`: the kept records, then `hosted`. On success
    // the document is that file and its lost entries are forgotten (the file
    // no longer has them); a failed save leaves the file on disk as it was.
    [[nodiscard]] Status save(std::vector<FormControlRecord> hosted, const std::string& path);

    [[nodiscard]] const std::string& path() const { return m_path; }
    // The file's name without its folder, or "Untitled".
    [[nodiscard]] std::string displayName() const;
    // The folder the form's relative picture addresses start from, with a
    // trailing '/'; empty for a form not yet saved (the current folder).
    [[nodiscard]] std::string folder() const;
    // One line per picture entry the reader refused (entry and reason).
    [[nodiscard]] const std::vector<std::string>& lostEntries() const { return m_lostEntries; }
    // One line per control the designer keeps without showing it (one of another class).
    [[nodiscard]] const std::vector<std::string>& keptControls() const { return m_keptNotes; }

private:
    std::string m_path;
    std::vector<FormControlRecord> m_kept;
    std::vector<std::string> m_lostEntries;
    std::vector<std::string> m_keptNotes;
};

// `path` with ".json" added when its file name has no extension, so that the
// Open dialog's filter shows the saved form.
[[nodiscard]] std::string withFormExtension(const std::string& path);

} // namespace stacklet
