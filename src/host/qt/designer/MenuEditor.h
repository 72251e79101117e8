#pragma once
// The Designer's "Edit Menu…" dialog: the groups and their items in a tree,
// added, removed and moved up or down within their level; the selected
// group's caption, or the selected item's caption, key, tag and icon (from
// a file, from a Qt resource, or the default one). A preview beside the tree
// hosts the content as it is edited, with the group being edited current.
//
// The dialog works on a copy: it starts from a form text and, when accepted,
// gives the form text of the edited content (formText), which the caller
// writes back as one change. What the tree does not edit (the standard
// properties, MenuStartup, the size) goes through as it was. The limits
// hold: Add Group is off at 6 groups, Add Item at 10 items of the group.

#include "host/common/MenuContent.h"

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace stacklet {

class StackletWidget;

class MenuEditor final : public QDialog {
    Q_OBJECT

public:
    // Chooses a picture file for the icon; an empty path is a cancel.
    using PictureChooser = std::function<QString(QWidget& parent)>;

    explicit MenuEditor(const QString& form, QWidget* parent = nullptr);
    ~MenuEditor() override;
    MenuEditor(const MenuEditor&) = delete;
    MenuEditor& operator=(const MenuEditor&) = delete;

    // The edited content as a form text of one control.
    [[nodiscard]] QString formText() const;
    // True once the content differs from the one the dialog opened with.
    [[nodiscard]] bool edited() const { return m_content != m_opened; }
    // A file dialog unless replaced.
    void setPictureChooser(PictureChooser chooser) { m_chooser = std::move(chooser); }
    [[nodiscard]] StackletWidget& preview() const { return *m_preview; }

private:
    // Where a tree row is in the content: a group, or an item of a group.
    struct Place {
        int group{-1};
        int item{-1};
    };

    void buildTree();
    [[nodiscard]] Place selected() const;
    void select(Place place);
    void showSelection();
    // Writes the content to the preview, with `place`'s group current.
    void apply(Place place);

    void addGroup();
    void addItem();
    void remove();
    void move(int by);
    void editCaption(const QString& text);
    // What the tree shows of an item besides its caption.
    enum class TreeShows { Nothing, Icon };
    // Changes the selected item and writes the content to the preview.
    void editItem(const std::function<void(MenuItemContent&)>& edit, TreeShows shows = TreeShows::Nothing);
    void chooseIconFile();
    void takeIconResource();
    void takeIcon(const QString& path);

    // Declared first: the content is read from it.
    StackletWidget* m_preview;
    const MenuContent m_opened;
    MenuContent m_content;
    // The group current when the dialog opened, and current again in formText.
    int32_t m_startGroup{1};
    PictureChooser m_chooser;
    QTreeWidget* m_tree{nullptr};
    QPushButton* m_addGroup{nullptr};
    QPushButton* m_addItem{nullptr};
    QPushButton* m_remove{nullptr};
    QPushButton* m_moveUp{nullptr};
    QPushButton* m_moveDown{nullptr};
    QLineEdit* m_caption{nullptr};
    QLineEdit* m_key{nullptr};
    QLineEdit* m_tag{nullptr};
    QLabel* m_icon{nullptr};
    QPushButton* m_iconFile{nullptr};
    QLineEdit* m_iconResource{nullptr};
    QPushButton* m_defaultIcon{nullptr};
    QLabel* m_iconError{nullptr};
    // True while the fields are filled from the selection.
    bool m_showing{false};
};

} // namespace stacklet
