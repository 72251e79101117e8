#pragma once
// The runtime's side of a property page: the selection the frame hands it,
// its Changed flag, its caption and size, and its controls for a container
// to show. A page's own code (SelectionChanged, ApplyChanges) lives in the
// page classes, which own one PropertyPage each.

#include "stacklet/Export.h"
#include "stacklet/platform/Dispatch.h"
#include "stacklet/platform/PageControls.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace stacklet {

// A property page as a frame shows it: caption, size, its controls and the selected objects.
class STACKLET_EXPORT PropertyPage {
public:
    // A page with `caption` and a size in twips, without controls.
    PropertyPage(std::string caption, int32_t width, int32_t height)
        : m_caption(std::move(caption)), m_width(width), m_height(height) {}

    // The page's title, shown on its tab.
    [[nodiscard]] const std::string& Caption() const { return m_caption; }
    [[nodiscard]] int32_t Width() const { return m_width; }   // twips
    [[nodiscard]] int32_t Height() const { return m_height; } // twips

    // The controls selected in the designer; the pages use only the first.
    [[nodiscard]] const std::vector<std::shared_ptr<Dispatch>>& SelectedControls() const { return m_selected; }
    void setSelectedControls(std::vector<std::shared_ptr<Dispatch>> controls) { m_selected = std::move(controls); }
    // The first selected control, or null when nothing is selected.
    [[nodiscard]] Dispatch* firstSelected() const { return m_selected.empty() ? nullptr : m_selected.front().get(); }

    // True while the page holds values not yet applied; the frame offers Apply then.
    [[nodiscard]] bool Changed() const { return m_changed; }
    void setChanged(bool changed)
    {
        m_changed = changed;
        if (onChanged)
            onChanged(changed);
    }
    // The frame's handler, told of every setChanged.
    std::function<void(bool)> onChanged;

    // The page's controls in creation order (owned by the page class).
    [[nodiscard]] const std::vector<PageControl*>& controls() const { return m_controls; }
    // Adds a control, which must outlive the page; the page class calls this.
    void addControl(PageControl& control) { m_controls.push_back(&control); }
    // The control of that name (ignoring case), or null.
    [[nodiscard]] PageControl* control(std::string_view name) const;
    // The text box of that name; null when there is none or the control is of another kind.
    [[nodiscard]] PageTextBox* textBox(std::string_view name) const;

private:
    std::string m_caption;
    int32_t m_width;
    int32_t m_height;
    std::vector<std::shared_ptr<Dispatch>> m_selected;
    bool m_changed{false};
    std::vector<PageControl*> m_controls;
};

// What the frame calls on a page.
class STACKLET_EXPORT PropertyPageCode {
public:
    virtual ~PropertyPageCode() = default;
    // The page this code fills.
    [[nodiscard]] virtual PropertyPage& page() = 0;
    // SelectedControls changed: the page shows the first one's values.
    virtual void PropertyPage_SelectionChanged() = 0;
    // The user applied: the page writes its values to the selected control.
    virtual void PropertyPage_ApplyChanges() = 0;
};

} // namespace stacklet
