/*
 * Edits the groups and items of a form's menu in a dialog, with a live control beside the fields.
 * The content is read from the preview's control into m_content at opening, and tree rows refer to
 * it by index. An edit changes m_content first, then apply() writes the whole list to the preview;
 * where rows or icons change, buildTree() and select() must follow in that order. select() ends in
 * showSelection(), which fills the fields and enables the buttons. formText() reads the result
 * back from the preview as form text.
 */
#include "host/qt/designer/MenuEditor.h"

#include "host/qt/QtConversions.h"
#include "host/common/qt/QtResources.h"
#include "host/qt/StackletWidget_p.h"

#include "stacklet/qt/StackletWidget.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace stacklet {

namespace {

// A tree row's place: the group's index, and the item's (-1 on a group row).
constexpr int GroupRole = Qt::UserRole;
constexpr int ItemRole = Qt::UserRole + 1;

QPushButton* button(const QString& text, const char* name, QWidget* parent)
{
    auto* made = new QPushButton(text, parent);
    made->setObjectName(QLatin1String(name));
    // A push button in a QDialog is auto-default unless told otherwise, and could then take the
    // Enter key as the dialog's default button.
    made->setAutoDefault(false);
    return made;
}

QLineEdit* field(const char* name, QWidget* parent)
{
    auto* made = new QLineEdit(parent);
    made->setObjectName(QLatin1String(name));
    return made;
}

QString fileDialog(QWidget& parent)
{
    // Gives an empty string when the user cancels, which chooseIconFile() takes as no choice.
    return QFileDialog::getOpenFileName(&parent, MenuEditor::tr("Open Picture"), QString(),
                                        MenuEditor::tr("Pictures (*.ico *.bmp *.png *.gif *.jpg *.jpeg);;All files (*)"));
}

} // namespace

namespace {

// The preview, hosting the form's content.
StackletWidget* previewOf(const QString& form, QWidget* parent)
{
    auto* preview = new StackletWidget(parent);
    preview->setObjectName(QStringLiteral("preview"));
    preview->setAnimationsEnabled(false);
    preview->setForm(form);
    // The constructor dereferences control() right after this, so a text that leaves the preview
    // without a control gets a new one here.
    if (!preview->control())
        (void)preview->newControl(UnsizedControl);
    // Pinned at the size it has after loading, so that the dialog's layout cannot stretch the
    // control.
    preview->setFixedSize(preview->size());
    return preview;
}

} // namespace

// The preview has to exist first, because its control supplies the content, and m_content starts
// as a copy of m_opened. Members are initialised in the order the class declares them, so that
// order must stay preview, opened, content.
MenuEditor::MenuEditor(const QString& form, QWidget* parent)
    : QDialog(parent),
      m_preview(previewOf(form, this)),
      m_opened(menuContentOf(*m_preview->control())),
      m_content(m_opened),
      m_chooser(fileDialog)
{
    setWindowTitle(tr("Edit Menu"));
    // Counted from 1, and remembered now because selecting rows changes the preview's current
    // group.
    m_startGroup = m_preview->control()->MenuCur();

    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("tree"));
    m_tree->setHeaderHidden(true);
    m_addGroup = button(tr("Add &Group"), "addGroup", this);
    m_addItem = button(tr("Add &Item"), "addItem", this);
    m_remove = button(tr("&Remove"), "remove", this);
    m_moveUp = button(tr("Move &Up"), "moveUp", this);
    m_moveDown = button(tr("Move &Down"), "moveDown", this);
    m_caption = field("caption", this);
    m_key = field("key", this);
    m_tag = field("tag", this);
    m_icon = new QLabel(this);
    m_icon->setObjectName(QStringLiteral("icon"));
    m_icon->setFixedSize(32, 32);
    m_iconFile = button(tr("&File…"), "iconFile", this);
    m_iconResource = field("iconResource", this);
    m_iconResource->setPlaceholderText(tr(":/icons/name.png, then Enter"));
    m_defaultIcon = button(tr("Defaul&t"), "defaultIcon", this);
    m_iconError = new QLabel(this);
    m_iconError->setObjectName(QStringLiteral("iconError"));
    m_iconError->setWordWrap(true);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* each : {m_addGroup, m_addItem, m_remove, m_moveUp, m_moveDown})
        buttons->addWidget(each);
    auto* icon = new QHBoxLayout;
    icon->addWidget(m_icon);
    icon->addWidget(m_iconFile);
    icon->addWidget(m_iconResource, 1);
    icon->addWidget(m_defaultIcon);
    auto* fields = new QFormLayout;
    fields->addRow(tr("&Caption:"), m_caption);
    fields->addRow(tr("&Key:"), m_key);
    fields->addRow(tr("T&ag:"), m_tag);
    fields->addRow(tr("Icon:"), icon);
    fields->addRow(QString(), m_iconError);
    auto* editing = new QVBoxLayout;
    editing->addWidget(m_tree, 1);
    editing->addLayout(buttons);
    editing->addLayout(fields);
    auto* sides = new QHBoxLayout;
    sides->addLayout(editing, 1);
    sides->addWidget(m_preview, 0, Qt::AlignTop);
    auto* ok = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(sides, 1);
    layout->addWidget(ok);

    connect(ok, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ok, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this] { showSelection(); });
    connect(m_addGroup, &QPushButton::clicked, this, &MenuEditor::addGroup);
    connect(m_addItem, &QPushButton::clicked, this, &MenuEditor::addItem);
    connect(m_remove, &QPushButton::clicked, this, &MenuEditor::remove);
    connect(m_moveUp, &QPushButton::clicked, this, [this] { move(-1); });
    connect(m_moveDown, &QPushButton::clicked, this, [this] { move(1); });
    // textEdited fires for the user's typing only, not for setText(), so filling the fields from
    // the selection does not come back as an edit.
    connect(m_caption, &QLineEdit::textEdited, this, &MenuEditor::editCaption);
    connect(m_key, &QLineEdit::textEdited, this,
            [this](const QString& text) { editItem([&](MenuItemContent& item) { item.key = toUtf8(text); }); });
    connect(m_tag, &QLineEdit::textEdited, this,
            [this](const QString& text) { editItem([&](MenuItemContent& item) { item.tag = toUtf8(text); }); });
    connect(m_iconFile, &QPushButton::clicked, this, &MenuEditor::chooseIconFile);
    connect(m_iconResource, &QLineEdit::returnPressed, this, &MenuEditor::takeIconResource);
    connect(m_defaultIcon, &QPushButton::clicked, this, [this] {
        editItem([this](MenuItemContent& item) { item.icon = defaultItemIconOf(*m_preview->control()); }, TreeShows::Icon);
    });

    // Built after the connections and the widgets, since selecting a row runs showSelection(),
    // which touches all the fields and buttons.
    buildTree();
    // MenuCur counts from 1 and rows from 0: a current group of 3 selects row 2, and 0 is clamped
    // to the first row. Without groups, -1 selects nothing.
    select({m_content.empty() ? -1 : std::clamp(m_startGroup - 1, 0, int(m_content.size()) - 1), -1});
    m_tree->setFocus();
}

MenuEditor::~MenuEditor() = default;

QString MenuEditor::formText() const
{
    // Writes the content once more with the group that was current at opening, so that browsing
    // the tree does not alter the current group stored in the form. Though the method is const,
    // the preview's control changes.
    writeMenuContent(*m_preview->control(), m_content, {m_startGroup, 1});
    return m_preview->form();
}

// Rows hold plain indices into m_content. After an insertion, a removal or a swap the old rows
// would point at the wrong entry or past the end, so the tree is rebuilt whole; the selection is
// lost with it and the caller restores it through select().
void MenuEditor::buildTree()
{
    m_tree->clear();
    for (size_t g = 0; g < m_content.size(); ++g) {
        auto* group = new QTreeWidgetItem(m_tree, {toQString(m_content[g].caption)});
        group->setData(0, GroupRole, int(g));
        // The -1 tells a group row from an item row wherever selected() is used.
        group->setData(0, ItemRole, -1);
        for (size_t i = 0; i < m_content[g].items.size(); ++i) {
            const MenuItemContent& content = m_content[g].items[i];
            auto* item = new QTreeWidgetItem(group, {toQString(content.caption)});
            item->setData(0, GroupRole, int(g));
            item->setData(0, ItemRole, int(i));
            item->setIcon(0, QIcon(QPixmap::fromImage(toQImage(content.icon))));
        }
    }
    m_tree->expandAll();
}

MenuEditor::Place MenuEditor::selected() const
{
    const QTreeWidgetItem* row = m_tree->currentItem();
    // With no current row the place is the default one; callers read a group below 0 as nothing
    // selected.
    if (!row)
        return {};
    return {row->data(0, GroupRole).toInt(), row->data(0, ItemRole).toInt()};
}

void MenuEditor::select(Place place)
{
    QTreeWidgetItem* row = place.group >= 0 ? m_tree->topLevelItem(place.group) : nullptr;
    if (row && place.item >= 0)
        row = row->child(place.item);
    m_tree->setCurrentItem(row);
    // Called directly as well, because setCurrentItem() emits nothing when the current row stays
    // the same, as when the tree was emptied and no row is selected; the fields and buttons must
    // be refreshed even then.
    showSelection();
}

// Brings the fields, buttons and preview in line with the current row. The indices of that row
// must be valid in m_content, so after a structural change it may run only with no current row or
// on a rebuilt tree.
void MenuEditor::showSelection()
{
    const Place place = selected();
    const bool onGroup = place.group >= 0;
    const bool onItem = onGroup && place.item >= 0;
    const MenuGroupContent* group = onGroup ? &m_content[size_t(place.group)] : nullptr;
    const MenuItemContent* item = onItem ? &group->items[size_t(place.item)] : nullptr;
    // While this is set, editCaption() and editItem() return at once, so that showing a value is
    // not mistaken for editing it.
    m_showing = true;
    m_caption->setText(item ? toQString(item->caption) : group ? toQString(group->caption) : QString());
    m_key->setText(item ? toQString(item->key) : QString());
    m_tag->setText(item ? toQString(item->tag) : QString());
    m_icon->setPixmap(item ? QPixmap::fromImage(toQImage(item->icon)).scaled(32, 32, Qt::KeepAspectRatio,
                                                                             Qt::SmoothTransformation)
                           : QPixmap());
    m_iconError->clear();
    m_showing = false;
    m_caption->setEnabled(onGroup);
    for (QWidget* itemField : std::initializer_list<QWidget*>{m_key, m_tag, m_iconFile, m_iconResource, m_defaultIcon})
        itemField->setEnabled(onItem);
    // Moving works among siblings: items within their group, groups within the menu. For the last
    // of three items the index is 2 and 2 + 1 < 3 fails, so Move Down is off; for the first, index
    // 0 turns Move Up off.
    const int count = onItem ? int(group->items.size()) : int(m_content.size());
    const int index = onItem ? place.item : place.group;
    m_addGroup->setEnabled(m_content.size() < size_t(MaxGroups));
    // An item row also counts as being on its group, so items can be added from either kind of
    // row.
    m_addItem->setEnabled(onGroup && group->items.size() < size_t(MaxGroupItems));
    m_remove->setEnabled(onGroup);
    m_moveUp->setEnabled(onGroup && index > 0);
    m_moveDown->setEnabled(onGroup && index + 1 < count);
    // The control counts groups from 1 and setCurrentGroup() from 0: row 1 matches MenuCur 2. The
    // preview is left alone when it already shows the group.
    if (onGroup && m_preview->control()->MenuCur() != place.group + 1)
        m_preview->setCurrentGroup(place.group);
}

void MenuEditor::apply(Place place)
{
    // Only the group of the place is used, shifted to count from 1: group 1 is written as 2, and
    // -1, left when the last group is removed, as 0. The item's index does not matter here.
    writeMenuContent(*m_preview->control(), m_content, {place.group + 1, 1});
}

void MenuEditor::addGroup()
{
    if (m_content.size() >= size_t(MaxGroups))
        return;
    const Place at = selected();
    // The new group goes right after the selected one, or after the group of the selected item;
    // with nothing selected it goes to the end.
    const int group = at.group < 0 ? int(m_content.size()) : at.group + 1;
    // Numbered by the count of groups, not by position: with two groups the new one is Menu3, even
    // when it is inserted between them.
    const std::string caption = "Menu" + std::to_string(m_content.size() + 1);
    m_content.insert(m_content.begin() + group, MenuGroupContent{caption, {}});
    apply({group, -1});
    buildTree();
    select({group, -1});
}

void MenuEditor::addItem()
{
    const Place at = selected();
    if (at.group < 0)
        return;
    std::vector<MenuItemContent>& items = m_content[size_t(at.group)].items;
    if (items.size() >= size_t(MaxGroupItems))
        return;
    // On a group row the item is appended; on an item row it goes right after that item, so with
    // item 0 selected it becomes item 1.
    const int item = at.item < 0 ? int(items.size()) : at.item + 1;
    items.insert(items.begin() + item, MenuItemContent{"Item", {}, {}, defaultItemIconOf(*m_preview->control())});
    apply(at);
    buildTree();
    select({at.group, item});
}

void MenuEditor::remove()
{
    const Place at = selected();
    if (at.group < 0)
        return;
    Place next = at;
    if (at.item < 0) {
        m_content.erase(m_content.begin() + at.group);
        // The index stays, so the next group moves under the selection. Removing the last of three
        // gives min(2, 1) = 1, the new last one; removing the only group gives -1, no selection.
        next.group = std::min(at.group, int(m_content.size()) - 1);
    } else {
        std::vector<MenuItemContent>& items = m_content[size_t(at.group)].items;
        items.erase(items.begin() + at.item);
        // The same rule within the group, except that an emptied group passes the selection to its
        // own row.
        next.item = items.empty() ? -1 : std::min(at.item, int(items.size()) - 1);
    }
    apply(next);
    buildTree();
    select(next);
}

// Swaps the selected entry with its neighbour, `by` being -1 for up and 1 for down. A group takes
// its items along, while an item never leaves its group. At either end it returns before anything
// has changed.
void MenuEditor::move(int by)
{
    const Place at = selected();
    if (at.group < 0)
        return;
    Place to = at;
    if (at.item < 0) {
        to.group = at.group + by;
        if (to.group < 0 || size_t(to.group) >= m_content.size())
            return;
        std::swap(m_content[size_t(at.group)], m_content[size_t(to.group)]);
    } else {
        std::vector<MenuItemContent>& items = m_content[size_t(at.group)].items;
        to.item = at.item + by;
        if (to.item < 0 || size_t(to.item) >= items.size())
            return;
        std::swap(items[size_t(at.item)], items[size_t(to.item)]);
    }
    apply(to);
    buildTree();
    // The selection follows the moved entry, so repeated clicks carry it further.
    select(to);
}

void MenuEditor::editCaption(const QString& text)
{
    const Place at = selected();
    if (m_showing || at.group < 0)
        return;
    MenuGroupContent& group = m_content[size_t(at.group)];
    (at.item < 0 ? group.caption : group.items[size_t(at.item)].caption) = toUtf8(text);
    // Only the row's text changes and the indices stay valid, so the tree is not rebuilt with each
    // typed character and the row stays current.
    m_tree->currentItem()->setText(0, text);
    apply(at);
}

// Runs `edit` on the selected item and shows the result in the preview; on a group row nothing
// happens. Key and tag do not appear in the tree, so only an icon change rebuilds it.
void MenuEditor::editItem(const std::function<void(MenuItemContent&)>& edit, TreeShows shows)
{
    const Place at = selected();
    if (m_showing || at.item < 0)
        return;
    edit(m_content[size_t(at.group)].items[size_t(at.item)]);
    apply(at);
    if (shows == TreeShows::Icon) {
        buildTree();
        // Selects the item again in the new tree, which also refreshes the icon label and clears
        // an earlier icon error.
        select(at);
    }
}

void MenuEditor::chooseIconFile()
{
    const QString path = m_chooser(*this);
    if (!path.isEmpty())
        takeIcon(path);
}

void MenuEditor::takeIconResource()
{
    const QString path = m_iconResource->text().trimmed();
    // A path typed here must name a Qt resource; files on disk come through chooseIconFile(). A
    // refused path stays in the field for correction, with the reason below it.
    if (!isQtResource(path)) {
        m_iconError->setText(tr("%1: not a Qt resource (:/… or qrc:/…)").arg(path));
        return;
    }
    takeIcon(path);
}

void MenuEditor::takeIcon(const QString& path)
{
    // Checked before loading, since without a selected item there is nothing to give the picture
    // to.
    if (selected().item < 0)
        return;
    Result<Picture> picture = loadQtPicture(path);
    if (!picture) {
        // The item keeps its icon.
        m_iconError->setText(toQString(picture.error()));
        return;
    }
    // The picture may be moved out because editItem() calls the function at most once.
    editItem([&](MenuItemContent& item) { item.icon = std::move(picture).value(); }, TreeShows::Icon);
}

} // namespace stacklet
