#pragma once
// The property page frame: the control's pages as tabs, in the order the
// control names them, with OK, Cancel and Apply.
//
// Opening selects the control on every page and loads each one
// (SelectionChanged); a page just loaded holds nothing unapplied, so its
// Changed flag starts cleared. Apply is enabled while some page is Changed;
// it applies every changed page in tab order and clears their flags. A page
// never reads back what it applied: a page is loaded again when it is shown
// after another page applied. OK applies, then closes; Cancel closes.

#include "platform/InternalExport.h"
#include "stacklet/pages/PropertyPages.h"
#include "stacklet/platform/Dispatch.h"
#include "stacklet/platform/PageControls.h"

#include <QDialog>

#include <memory>
#include <vector>

class QPushButton;
class QTabWidget;

namespace stacklet {

// Exported from libstacklet-qt.so for the Designer plugin (STACKLET_INTERNAL_EXPORT).
class STACKLET_INTERNAL_EXPORT PropertyPageFrame final : public QDialog {
    Q_OBJECT

public:
    explicit PropertyPageFrame(std::shared_ptr<Dispatch> selected, QWidget* parent = nullptr);
    ~PropertyPageFrame() override;
    PropertyPageFrame(const PropertyPageFrame&) = delete;
    PropertyPageFrame& operator=(const PropertyPageFrame&) = delete;

    // Answers the pages' file-open boxes; a QFileDialog unless replaced.
    void setFileOpenService(FileOpenService service) { m_fileOpen = std::move(service); }

    [[nodiscard]] int pageCount() const { return int(m_pages.size()); }
    [[nodiscard]] PropertyPageCode& page(int index) const { return *m_pages[size_t(index)].code; }
    // The widget showing page `index`, whose children are named after the page's controls.
    [[nodiscard]] QWidget* pageView(int index) const { return m_pages[size_t(index)].view; }
    [[nodiscard]] QTabWidget* tabs() const { return m_tabs; }
    [[nodiscard]] QPushButton* applyButton() const { return m_apply; }

public slots:
    void apply();
    // Loads every page again from the control: after a put the control
    // refused, the fields show what it kept. Unapplied edits are dropped.
    void reload();

private:
    struct Page {
        std::unique_ptr<PropertyPageCode> code;
        QWidget* view{nullptr};
        // Another page applied since this one was loaded.
        bool stale{false};
    };

    void load(Page& page);
    void showPage(int index);
    void updateApply();

    FileOpenService m_fileOpen;
    std::vector<Page> m_pages;
    QTabWidget* m_tabs{nullptr};
    QPushButton* m_apply{nullptr};
};

} // namespace stacklet
