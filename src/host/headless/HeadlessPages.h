#pragma once
// The headless page frame: shows one property page at a time with no window.
// It opens a page for a selection, types into its text boxes, answers its
// file-open box, applies it as a frame's Apply button does, and lists what
// the page shows.

#include "stacklet/platform/Dispatch.h"
#include "stacklet/platform/PropertyPage.h"
#include "stacklet/platform/Result.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace stacklet {

class HeadlessPages {
public:
    HeadlessPages() = default;
    // The page's dialogs call back into the frame that opened it.
    HeadlessPages(const HeadlessPages&) = delete;
    HeadlessPages& operator=(const HeadlessPages&) = delete;

    // Opens the page of that name with `selected` as the only selected
    // control (nothing selected when null) and loads it (SelectionChanged).
    // The page open before is closed, unapplied; an unknown name leaves it open.
    Status open(std::string_view name, std::shared_ptr<Dispatch> selected);
    [[nodiscard]] PropertyPageCode* openPage() const { return m_page.get(); }

    // Sets the text of a text box of the open page, as typing does.
    Status type(std::string_view control, std::string text);
    // Clicks cmdBrowse; the file-open box answers `chosen`, or is cancelled
    // when it holds nothing.
    Status browse(std::optional<std::string> chosen);
    // ApplyChanges, then Changed = False, as a frame does once it applied.
    Status apply();
    // "CONTROL = TEXT" for each text box in tab order (the text quoted),
    // then "Changed = true" or "Changed = false".
    [[nodiscard]] Result<std::vector<std::string>> info() const;

private:
    [[nodiscard]] Status needsPage(std::string_view command) const;

    std::unique_ptr<PropertyPageCode> m_page;
    // The answer of the next file-open box any dialog of the page shows.
    std::optional<std::string> m_chosen;
};

} // namespace stacklet
