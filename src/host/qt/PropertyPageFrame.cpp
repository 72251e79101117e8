/*
 * Runs the control's property pages as tabs of one dialog with OK, Cancel and Apply. Each page
 * reads its values from the selected control in load and writes them back in apply. After a write
 * the other pages are only marked stale and are read again when they are shown. The pages' changed
 * flags drive the Apply button through updateApply.
 */
#include "host/qt/PropertyPageFrame.h"

#include "host/qt/FileOpenDialog.h"
#include "host/qt/PageView.h"
#include "host/qt/QtConversions.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cassert>

namespace stacklet {

PropertyPageFrame::PropertyPageFrame(std::shared_ptr<Dispatch> selected, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Property Pages"));
    m_fileOpen = [this](const FileOpenRequest& request) { return showFileOpenDialog(this, request); };
    // The pages hold this forwarder, so a service set later still answers them.
    const FileOpenService forward = [this](const FileOpenRequest& request) { return m_fileOpen(request); };

    m_tabs = new QTabWidget(this);
    for (std::string_view name : PageNames) {
        std::unique_ptr<PropertyPageCode> code = createPropertyPage(name);
        assert(code && "every page the control names exists");
        PropertyPage& page = code->page();
        // Made without a parent because addTab hands it to the tab widget, which owns it from then
        // on.
        auto* view = new QWidget;
        m_tabs->addTab(view, toQString(page.Caption()));
        populatePageView(page, forward, *view);
        page.onChanged = [this](bool) { updateApply(); };
        m_pages.push_back(Page{std::move(code), view});
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, this);
    // Must be set before the pages are loaded below: filling their boxes can raise onChanged, and
    // updateApply uses this button.
    m_apply = buttons->button(QDialogButtonBox::Apply);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        apply();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_apply, &QPushButton::clicked, this, &PropertyPageFrame::apply);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addWidget(buttons);
    // Keeps the dialog at the size its contents ask for, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Each page holds the selection, which keeps the control alive while the frame is open.
    for (Page& page : m_pages) {
        if (selected)
            page.code->page().setSelectedControls({selected});
        load(page);
    }
    updateApply();
    // Connected last, so adding the first tab, which also emits currentChanged, does not load a
    // page before it has its selection.
    connect(m_tabs, &QTabWidget::currentChanged, this, &PropertyPageFrame::showPage);
}

PropertyPageFrame::~PropertyPageFrame()
{
    // The widgets first: the pages' controls call back into them.
    for (Page& page : m_pages)
        page.code->page().onChanged = nullptr;
    // Members are destroyed before the QDialog base deletes its children, so without this the
    // pages would go while the widgets linked to their controls still existed.
    delete m_tabs;
}

void PropertyPageFrame::load(Page& page)
{
    PropertyPage& frame = page.code->page();
    page.code->PropertyPage_SelectionChanged();
    // Filling the boxes raised their Change events, but nothing was edited.
    frame.setChanged(false);
    page.stale = false;
}

void PropertyPageFrame::showPage(int index)
{
    // The tab widget reports -1 when it has no current tab.
    if (index < 0 || index >= pageCount())
        return;
    if (m_pages[size_t(index)].stale)
        load(m_pages[size_t(index)]);
}

// Writes the edited pages in tab order. If pages 0 and 2 of three were edited, writing 0 marks 1
// and 2 stale, and writing 2 marks 0 and 1. Nothing is reloaded inside the loop, so page 2's edits
// are still there when its turn comes.
void PropertyPageFrame::apply()
{
    for (size_t i = 0; i < m_pages.size(); ++i) {
        PropertyPage& frame = m_pages[i].code->page();
        if (!frame.Changed())
            continue;
        m_pages[i].code->PropertyPage_ApplyChanges();
        frame.setChanged(false);
        for (size_t j = 0; j < m_pages.size(); ++j)
            if (j != i)
                m_pages[j].stale = true;
    }
    // The visible page gets no tab change to trigger its reload, so it is refreshed here if
    // another page's write made it stale.
    showPage(m_tabs->currentIndex());
    updateApply();
}

// Reads each page again whether stale or not; edits not yet applied are dropped.
void PropertyPageFrame::reload()
{
    for (Page& page : m_pages)
        load(page);
    updateApply();
}

// Apply is enabled as long as at least one page has unsaved edits, so clearing one page's flag
// does not disable it for the others.
void PropertyPageFrame::updateApply()
{
    bool changed = false;
    for (const Page& page : m_pages)
        changed = changed || page.code->page().Changed();
    m_apply->setEnabled(changed);
}

} // namespace stacklet
