/*
 * Drives one property page at a time without a window. open() replaces the page, ties its common
 * dialogs to m_chosen and loads the selection. type(), browse(), apply() and info() then work on
 * that page and return an error while none is open. browse() stores its answer before it clicks
 * the button, because the dialog's callback reads it from there.
 */
#include "host/headless/HeadlessPages.h"

#include "host/common/FileNames.h"
#include "host/headless/ValueText.h"
#include "platform/runtime/ShownText.h"

#include "stacklet/pages/PropertyPages.h"

#include <algorithm>

namespace stacklet {

namespace {

std::string pageList()
{
    std::string list;
    for (std::string_view name : PageNames)
        list += (list.empty() ? "" : ", ") + std::string(name);
    return list;
}

std::string_view kindName(PageControlKind kind)
{
    switch (kind) {
    case PageControlKind::Label:
        return "a label";
    case PageControlKind::TextBox:
        return "a text box";
    case PageControlKind::Image:
        return "an image";
    case PageControlKind::CommandButton:
        return "a command button";
    case PageControlKind::CommonDialog:
        return "a common dialog";
    }
    // Reached only by a value outside the kinds listed above.
    return "a control";
}

constexpr std::string_view BrowseButton = "cmdBrowse";

} // namespace

Status HeadlessPages::open(std::string_view name, std::shared_ptr<Dispatch> selected)
{
    std::unique_ptr<PropertyPageCode> page = createPropertyPage(name);
    // Tested before any member changes, so an unknown name keeps both the open page and its stored
    // answer.
    if (!page)
        return Error{"no property page " + shownText(name) + ": the pages are " + pageList()};
    m_page = std::move(page);
    // An answer meant for the page before must not reach a dialog of this one.
    m_chosen.reset();
    PropertyPage& frame = m_page->page();
    if (selected)
        frame.setSelectedControls({std::move(selected)});
    for (PageControl* control : frame.controls())
        if (control->kind() == PageControlKind::CommonDialog)
            static_cast<PageCommonDialog*>(control)->setService(
                [this](const FileOpenRequest& request) {
                    // Read but not consumed: the answer serves each box until the next browse() or
                    // open() replaces it. An empty one is passed on as no file.
                    return m_chosen ? std::optional(withDefaultExtension(*m_chosen, request.defaultExt)) : std::nullopt;
                });
    // Comes last, so the page's code finds the selection and the dialog callbacks already in
    // place.
    m_page->PropertyPage_SelectionChanged();
    return {};
}

Status HeadlessPages::needsPage(std::string_view command) const
{
    if (!m_page)
        return Error{std::string(command) + " needs an open property page: run page first"};
    return {};
}

Status HeadlessPages::type(std::string_view control, std::string text)
{
    if (Status status = needsPage("type"); !status)
        return status;
    const PropertyPage& page = m_page->page();
    PageControl* found = page.control(control);
    if (!found)
        return Error{"page " + page.Caption() + " has no control " + shownText(control)};
    // The control exists, so null here means it is of another kind, which the error names.
    PageTextBox* box = page.textBox(control);
    if (!box)
        return Error{found->name() + " on page " + page.Caption() + " is " + std::string(kindName(found->kind())) +
                     ", not a text box"};
    box->setText(std::move(text));
    return {};
}

Status HeadlessPages::browse(std::optional<std::string> chosen)
{
    if (Status status = needsPage("browse"); !status)
        return status;
    const PropertyPage& page = m_page->page();
    PageControl* found = page.control(BrowseButton);
    // The kind is tested too, because the cast below is unchecked.
    if (!found || found->kind() != PageControlKind::CommandButton)
        return Error{"page " + page.Caption() + " has no button " + std::string(BrowseButton)};
    m_chosen = std::move(chosen);
    static_cast<PageCommandButton*>(found)->fireClick();
    return {};
}

Status HeadlessPages::apply()
{
    if (Status status = needsPage("apply"); !status)
        return status;
    m_page->PropertyPage_ApplyChanges();
    // Cleared after the page's handler, so a change flag set while applying is dropped as well.
    m_page->page().setChanged(false);
    return {};
}

Result<std::vector<std::string>> HeadlessPages::info() const
{
    if (Status status = needsPage("pageinfo"); !status)
        return Error{status.error()};
    const PropertyPage& page = m_page->page();
    std::vector<const PageTextBox*> boxes;
    for (const PageControl* control : page.controls())
        if (control->kind() == PageControlKind::TextBox)
            boxes.push_back(static_cast<const PageTextBox*>(control));
    // Stable, so boxes sharing a tab index keep the page's own order: indexes 2, 0, 2 come out as
    // 0, 2, 2 with the first 2 still ahead.
    std::stable_sort(boxes.begin(), boxes.end(),
                     [](const PageTextBox* a, const PageTextBox* b) { return a->tabIndex() < b->tabIndex(); });
    std::vector<std::string> lines;
    for (const PageTextBox* box : boxes)
        lines.push_back(box->name() + " = " + quotedText(box->Text()));
    lines.push_back(std::string("Changed = ") + (page.Changed() ? "true" : "false"));
    return lines;
}

} // namespace stacklet
