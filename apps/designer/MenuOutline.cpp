/*
 * Shows the groups and items of the one selected control as a two-level tree, and turns choices,
 * renames, buttons and drops into selections on the canvas and edits of the model. The model stays
 * the source: rows are built from its record, carry their group and item numbers, and are built
 * anew when the model or the canvas signals a change. While that happens m_filling is set, so that
 * the tree's own signals are not taken for the user's. After a button's edit or a drop, the canvas
 * is made to select what the model's cursor then points at.
 */
#include "MenuOutline.h"

#include "FormCanvas.h"
#include "MenuEditing.h"

#include "host/qt/QtConversions.h"
#include "persist/BagKeys.h"

#include <QAction>
#include <QDrag>
#include <QDropEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <functional>

namespace stacklet {

namespace {

const QString RowMime = QStringLiteral("application/x-stacklet-outline-row");
// Under this role a row keeps its numbers as a point, group in x and item in y, with item 0 for a
// group's own row: group 2 is (2, 0) and its third item (2, 3).
constexpr int RowRole = Qt::UserRole;

OutlineRow rowOf(const QTreeWidgetItem* row)
{
    if (!row)
        return {};
    const QPoint numbers = row->data(0, RowRole).toPoint();
    return {numbers.x(), numbers.y()};
}

// The tree's drags carry the dragged row; the drop is the outline's, which
// changes the model, and the tree is then read again: the tree never moves
// rows itself.
class OutlineTree final : public QTreeWidget {
public:
    using Drop = std::function<bool(OutlineRow, OutlineRow, DropSpot)>;

    explicit OutlineTree(Drop drop) : m_drop(std::move(drop))
    {
        setObjectName(QStringLiteral("outline"));
        setHeaderHidden(true);
        setDragEnabled(true);
        setAcceptDrops(true);
        setDropIndicatorShown(true);
        setDragDropMode(QAbstractItemView::DragDrop);
        // The edited text comes back through itemChanged, which ends in MenuOutline::renamed.
        setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    }

protected:
    // Takes the place of the view's own drag, which would remove the dragged rows after a move.
    // Only the two numbers travel, as text: "2 3" for item 3 of group 2, "2 0" for the group
    // itself. The result of exec is not used, so no row is removed here.
    void startDrag(Qt::DropActions) override
    {
        const QTreeWidgetItem* row = currentItem();
        if (!row)
            return;
        auto* data = new QMimeData;
        const OutlineRow dragged = rowOf(row);
        data->setData(RowMime, QByteArray::number(dragged.group) + ' ' + QByteArray::number(dragged.item));
        // The drag owns the data once it is set, and Qt deletes the drag when it is done with it.
        auto* drag = new QDrag(this);
        drag->setMimeData(data);
        drag->exec(Qt::MoveAction);
    }

    void dragEnterEvent(QDragEnterEvent* event) override
    {
        if (event->mimeData()->hasFormat(RowMime))
            event->acceptProposedAction();
        else
            event->ignore();
    }

    void dragMoveEvent(QDragMoveEvent* event) override
    {
        if (!event->mimeData()->hasFormat(RowMime)) {
            event->ignore();
            return;
        }
        // The view's own indicator and scrolling, then our answer.
        QTreeWidget::dragMoveEvent(event);
        // Each spot is accepted while dragging, since whether the move is possible is worked out
        // only after the drop, by outlineDrop.
        event->acceptProposedAction();
    }

    void dropEvent(QDropEvent* event) override
    {
        const QList<QByteArray> numbers = event->mimeData()->data(RowMime).split(' ');
        // Without the row format the data is empty and splits into a single part, so this turns
        // away foreign drags as well.
        if (numbers.size() != 2) {
            event->ignore();
            return;
        }
        const OutlineRow dragged{numbers[0].toInt(), numbers[1].toInt()};
        const QPoint at = event->position().toPoint();
        const QTreeWidgetItem* target = itemAt(at);
        OutlineRow row;
        DropSpot spot = DropSpot::On;
        if (target) {
            row = rowOf(target);
            const QRect place = visualItemRect(target);
            // The top quarter of a row means above it, the bottom quarter below it and the rest on
            // it. For a row 20 pixels high starting at y 100, bottom() is 119: y 100 to 104 is
            // above, 105 to 113 on, and 114 onwards below.
            spot = at.y() < place.top() + place.height() / 4      ? DropSpot::Above
                   : at.y() >= place.bottom() - place.height() / 4 ? DropSpot::Below
                                                                   : DropSpot::On;
        } else if (topLevelItemCount() > 0) {
            // Below the last row: after the last group.
            row = rowOf(topLevelItem(topLevelItemCount() - 1));
            spot = dragged.item == 0 ? DropSpot::Below : DropSpot::On;
        }
        // Copy, not move: the source rows are the outline's to read again, not the drag's to remove.
        event->setDropAction(Qt::CopyAction);
        event->setAccepted(m_drop(dragged, row, spot));
    }

private:
    Drop m_drop;
};

// The fallback stands when the bag has no value under the key.
QString captionIn(const PropertyBag& bag, const std::string& key, const char* fallback)
{
    std::string text = fallback;
    if (const Variant* stored = bag.find(key))
        (void)toText(*stored, text);
    return QString::fromStdString(text);
}

// A missing key, a value that is not a picture and a picture that gives no image all lead to an
// empty icon, so the row simply shows none.
QIcon iconIn(const PropertyBag& bag, const std::string& key)
{
    const Variant* stored = bag.find(key);
    const Picture* picture = stored ? stored->get<Picture>() : nullptr;
    const QImage image = picture ? toQImage(*picture) : QImage();
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

} // namespace

// Both the model and the canvas are held by reference and must outlive the outline. A change
// within a control asks for new rows only if that control is the selected one; a change of the set
// of controls or of the canvas's selection does so regardless.
MenuOutline::MenuOutline(DesignModel& model, FormCanvas& canvas, QWidget* parent)
    : QWidget(parent), m_model(model), m_canvas(canvas)
{
    auto* bar = new QToolBar;
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_addGroup = bar->addAction(tr("Add &Group"), this, [this] {
        if (addGroup(m_model, m_canvas.selected()))
            selectCursor(false);
    });
    m_addItem = bar->addAction(tr("Add &Item"), this, [this] {
        if (addItem(m_model, m_canvas.selected()))
            selectCursor(true);
    });
    m_delete = bar->addAction(tr("&Remove"), this, &MenuOutline::deleteCurrent);
    m_moveUp = bar->addAction(tr("&Up"), this, [this] { moveCurrent(-1); });
    m_moveDown = bar->addAction(tr("Dow&n"), this, [this] { moveCurrent(1); });
    m_addGroup->setObjectName(QStringLiteral("outlineAddGroup"));
    m_addItem->setObjectName(QStringLiteral("outlineAddItem"));
    m_delete->setObjectName(QStringLiteral("outlineDelete"));
    m_moveUp->setObjectName(QStringLiteral("outlineUp"));
    m_moveDown->setObjectName(QStringLiteral("outlineDown"));
    m_addGroup->setToolTip(tr("Add a group after the current one (at most %1)").arg(MaxGroups));
    m_addItem->setToolTip(tr("Add an item after the current one (at most %1 a group)").arg(MaxItems));

    m_tree = new OutlineTree([this](OutlineRow dragged, OutlineRow target, DropSpot spot) {
        // After the drop: reading the model again replaces the rows the view is still using.
        QTimer::singleShot(0, this, [this, dragged, target, spot] { drop(dragged, target, spot); });
        // Answered before the move is tried; a drop that turns out to mean no move leaves the
        // model as it is.
        return true;
    });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_tree);

    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* row) {
        if (!m_filling && row)
            chosen(row);
    });
    connect(m_tree, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* row) {
        // Setting a row's data, icon or flags raises this signal too. Without the check, building
        // the rows would count as renaming them and write captions into the model.
        if (!m_filling)
            renamed(row);
    });
    connect(&m_model, &DesignModel::controlsChanged, this, &MenuOutline::refreshSoon);
    connect(&m_model, &DesignModel::controlChanged, this, [this](int id) {
        if (id == m_canvas.selected())
            refreshSoon();
    });
    connect(&m_model, &DesignModel::controlPropertyChanged, this, [this](int id) {
        if (id == m_canvas.selected())
            refreshSoon();
    });
    connect(&m_canvas, &FormCanvas::selectionChanged, this, &MenuOutline::refreshSoon);
    connect(&m_canvas, &FormCanvas::partChanged, this, &MenuOutline::refreshSoon);
    refresh();
}

void MenuOutline::refreshSoon()
{
    m_refresh.request();
}

void MenuOutline::refresh()
{
    m_filling = true;
    m_tree->clear();
    const int id = m_canvas.selected();
    // With no control or with several selected the tree stays empty, as its rows could not say
    // which control they belong to.
    if (m_model.indexOf(id) >= 0 && m_canvas.selection().size() == 1) {
        // Read from the record, which names every group and item without moving the cursors.
        const PropertyBag bag = m_model.record(id).properties;
        const MenuShape shape = shapeOf(bag);
        for (int32_t g = 1; g <= int32_t(shape.size()); ++g) {
            auto* group = new QTreeWidgetItem(m_tree, {captionIn(bag, BagKeys::group("MenuCaption", g), "Menu")});
            group->setData(0, RowRole, QPoint(g, 0));
            group->setFlags(group->flags() | Qt::ItemIsEditable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled);
            for (int32_t i = 1; i <= int32_t(shape[size_t(g - 1)].items.size()); ++i) {
                auto* item = new QTreeWidgetItem(group, {captionIn(bag, BagKeys::item("MenuItemCaption", g, i), "Item")});
                item->setData(0, RowRole, QPoint(g, i));
                item->setIcon(0, iconIn(bag, BagKeys::item("MenuItemIcon", g, i)));
                item->setFlags(item->flags() | Qt::ItemIsEditable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled);
            }
        }
        m_tree->expandAll();
    }
    // Still under m_filling, because setting the current row raises currentItemChanged, which
    // would otherwise go back to the canvas as a choice.
    showCurrent();
    m_filling = false;
    // Comes last, since the buttons depend on the tree's current row.
    updateActions();
}

// Marks the row for what the canvas has selected: no row for the control itself, a top-level row
// for a group, a child for an item. An item number out of range falls back to the group's row. The
// cursor counts from 1 and the tree from 0, so {2, 3} is child 2 of top-level row 1.
void MenuOutline::showCurrent()
{
    const MenuCursor cursor = m_model.cursor(m_canvas.selected());
    QTreeWidgetItem* row = nullptr;
    if (m_canvas.part() != CanvasPart::Control && cursor.group >= 1 && cursor.group <= m_tree->topLevelItemCount()) {
        row = m_tree->topLevelItem(cursor.group - 1);
        if (m_canvas.part() == CanvasPart::Item && cursor.item >= 1 && cursor.item <= row->childCount())
            row = row->child(cursor.item - 1);
    }
    m_tree->setCurrentItem(row);
    if (!row)
        m_tree->clearSelection();
}

// The canvas is asked first: while the control itself is selected no row counts, even if the tree
// has one as current.
OutlineRow MenuOutline::currentRow() const
{
    return m_canvas.part() == CanvasPart::Control ? OutlineRow{} : rowOf(m_tree->currentItem());
}

// Adding depends on the model's cursor, because addGroup and addItem insert after it; removing and
// moving depend on the current row. All five buttons are off in run mode and unless exactly one
// control is selected.
void MenuOutline::updateActions()
{
    const int id = m_canvas.selected();
    const bool one = m_canvas.designing() && m_model.indexOf(id) >= 0 && m_canvas.selection().size() == 1;
    const MenuShape shape = one ? m_model.menuShape(id) : MenuShape{};
    const MenuCursor cursor = m_model.cursor(id);
    const bool groupExists = cursor.group >= 1 && cursor.group <= int32_t(shape.size());
    const OutlineRow row = currentRow();
    // A group's row is counted among the groups, an item's among the items of its group. For item
    // 3 of a group of three, place and siblings are both 3, so Up is on and Down is off.
    const int32_t siblings = row.item == 0 ? int32_t(shape.size())
                                            : row.group >= 1 && row.group <= int32_t(shape.size())
                                                  ? int32_t(shape[size_t(row.group - 1)].items.size())
                                                  : 0;
    const int32_t place = row.item == 0 ? row.group : row.item;
    m_addGroup->setEnabled(one && int32_t(shape.size()) < MaxGroups);
    m_addItem->setEnabled(one && groupExists && int32_t(shape[size_t(cursor.group - 1)].items.size()) < MaxItems);
    m_delete->setEnabled(one && row.group > 0);
    m_moveUp->setEnabled(one && row.group > 0 && place > 1);
    m_moveDown->setEnabled(one && row.group > 0 && place < siblings);
}

void MenuOutline::chosen(QTreeWidgetItem* row)
{
    const OutlineRow chosen = rowOf(row);
    if (chosen.item == 0)
        m_canvas.selectGroup(chosen.group);
    else
        m_canvas.selectItem(chosen.group, chosen.item);
}

// Takes the text typed into a row as its caption. The row is still read after chosen has changed
// the canvas's selection, so the rebuild that this brings must not run on the spot: it would
// delete the row in use.
void MenuOutline::renamed(QTreeWidgetItem* row)
{
    const OutlineRow renamed = rowOf(row);
    const int id = m_canvas.selected();
    // The caption properties act on the current group and item: made current first.
    chosen(row);
    (void)m_model.putProperty(id, renamed.item == 0 ? "MenuCaption" : "MenuItemCaption",
                              Variant(row->text(0).toStdString()));
    // Asked for whether or not the model took the caption, so the row goes back to showing what
    // the model holds.
    refreshSoon();
}

// Makes the canvas follow the cursor an edit has left. After adding group 2 the cursor is {2, 1},
// and `item` being false selects the group rather than its item 1. If the last item was deleted
// the cursor's item is 0 and the group is selected; with no group left, it is the control itself.
void MenuOutline::selectCursor(bool item)
{
    const MenuCursor cursor = m_model.cursor(m_canvas.selected());
    if (item && cursor.item > 0)
        m_canvas.selectItem(cursor.group, cursor.item);
    else if (cursor.group > 0)
        m_canvas.selectGroup(cursor.group);
    else
        m_canvas.selectControlItself();
}

void MenuOutline::deleteCurrent()
{
    const OutlineRow row = currentRow();
    const int id = m_canvas.selected();
    if (row.item == 0 ? deleteGroup(m_model, id, row.group) : deleteItem(m_model, id, row.group, row.item))
        selectCursor(row.item != 0);
}

// Moves among siblings only: a step of -1 takes item 3 of group 2 to item 2 of the same group.
// Getting an item into another group takes a drag.
void MenuOutline::moveCurrent(int step)
{
    const OutlineRow row = currentRow();
    const int id = m_canvas.selected();
    const bool moved = row.item == 0 ? moveGroupTo(m_model, id, row.group, row.group + step)
                                     : moveItemTo(m_model, id, {row.group, row.item}, {row.group, row.item + step});
    if (moved)
        selectCursor(row.item != 0);
}

// Runs after the drop event has ended, so it takes the selected control and its shape as they are
// by now. outlineDrop turns the spot into source and target numbers, or gives nothing when there
// is no move to make; a source with item 0 is a whole group.
bool MenuOutline::drop(OutlineRow dragged, OutlineRow target, DropSpot spot)
{
    const int id = m_canvas.selected();
    const std::optional<OutlineMove> move = outlineDrop(m_model.menuShape(id), dragged, target, spot);
    if (!move)
        return false;
    const bool moved = move->from.item == 0
                           ? moveGroupTo(m_model, id, move->from.group, move->to.group)
                           : moveItemTo(m_model, id, {move->from.group, move->from.item}, {move->to.group, move->to.item});
    if (moved)
        selectCursor(move->from.item != 0);
    return moved;
}

} // namespace stacklet
