/*
 * Turns mouse and keyboard input over a form into selection changes and DesignModel calls, and
 * draws the grid, the zoomed view and the selection marks. Events arrive in canvas pixels and
 * toForm converts them; the model's signals come back to the handlers made in setModel, which
 * restack, resize and repaint. While a drag or resize runs only the live widgets move, and its end
 * puts them back and gives the model the whole change at once. Groups and items are chosen on
 * m_selected, so a control has to be selected before its part.
 */
#include "FormCanvas.h"

#include "CaptionEditor.h"
#include "host/common/ControlView.h"
#include "PaletteButton.h"
#include "SelectionHandles.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QRubberBand>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace stacklet {

namespace {

// A layer over the live controls, drawn by the canvas; the mouse passes through to the canvas.
class CanvasLayer final : public QWidget {
public:
    using Paint = std::function<void(QPainter&, const QRect&)>;

    // `paint` runs inside paintEvent with the exposed area. With `opaque` it must cover that whole
    // area itself, since Qt then no longer clears the background first.
    CanvasLayer(FormCanvas* canvas, Paint paint, bool opaque) : QWidget(canvas), m_paint(std::move(paint))
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        if (opaque)
            setAttribute(Qt::WA_OpaquePaintEvent);
        // Hidden explicitly, so that showing the canvas doesn't show the layer too: the
        // constructor shows the marks, and setZoom decides about the zoomed layer.
        hide();
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        m_paint(painter, event->rect());
    }

private:
    Paint m_paint;
};

// The product is taken in 64 bits so it can't overflow before the division, which drops the
// fraction: 7 at 150 percent is 1050 / 100, so 10.
int scaled(int value, int percent)
{
    return int(int64_t(value) * percent / 100);
}

// The pen of the selected part's mark and of the frames of a selection of several.
constexpr int MarkWidth = 2;

} // namespace

FormCanvas::FormCanvas(QWidget* parent)
    : QWidget(parent), m_handles(new SelectionHandles(this)),
      m_zoomed(new CanvasLayer(this, [this](QPainter& p, const QRect& area) { paintZoomed(p, area); }, true)),
      m_marks(new CanvasLayer(this, [this](QPainter& p, const QRect&) { paintMarks(p); }, false)),
      m_editor(new CaptionEditor(this)), m_band(new QRubberBand(QRubberBand::Rectangle, this))
{
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    setAcceptDrops(true);
    setObjectName(QStringLiteral("canvas"));
    m_marks->show();
    // A resize in progress only moves the live widget, so the many steps of one drag leave no undo
    // entries; `resized` makes the recorded change.
    connect(m_handles, &SelectionHandles::resizing, this, [this](const QRect& proposed) {
        if (StackletWidget* control = m_model ? m_model->widget(m_selected) : nullptr) {
            control->setGeometry(proposed);
            updateHandles();
        }
    });
    connect(m_handles, &SelectionHandles::resized, this, [this](const QRect& start, const QRect& proposed) {
        if (!m_model)
            return;
        // Back where it was, then once more as one undoable change.
        m_model->applyGeometry(m_selected, start);
        m_model->setGeometry(m_selected, proposed);
    });
    connect(m_editor, &CaptionEditor::finished, this, &FormCanvas::captionFinished);
    // Without this the arrow keys, F2 and Escape would not reach the canvas after an edit is given
    // up.
    connect(m_editor, &CaptionEditor::cancelled, this, [this] { setFocus(); });
}

// Keeps the pointer without owning it. Controls already in the model are not set up here; that
// happens at the next controlsChanged or setDesigning.
void FormCanvas::setModel(DesignModel* model)
{
    m_model = model;
    connect(model, &DesignModel::controlsChanged, this, [this] {
        watchControls();
        std::vector<int> kept;
        for (int id : m_selection)
            if (m_model->indexOf(id) >= 0)
                kept.push_back(id);
        // Ids that left the model are dropped, and an unchanged selection is left alone so nothing
        // is signalled. With 3 and 5 selected and 5 the primary, deleting 5 leaves {3} and passes
        // -1, so setSelection makes 3 the primary.
        if (kept != m_selection)
            setSelection(kept, m_model->indexOf(m_selected) >= 0 ? m_selected : -1);
        growToControls();
        updateHandles();
    });
    connect(model, &DesignModel::controlChanged, this, [this](int id) {
        growToControls();
        updateHandles();
        if (id == m_selected)
            emit partChanged();
    });
    // A property change moves nothing, so repainting the two layers is enough. The cursor
    // properties are passed on as partChanged because they decide which group or item is the
    // selected part.
    connect(model, &DesignModel::controlPropertyChanged, this, [this](int id, const QString& property) {
        m_zoomed->update();
        m_marks->update();
        if (id == m_selected && (property == QLatin1String("MenuCur") || property == QLatin1String("MenuItemCur")))
            emit partChanged();
    });
}

QSize FormCanvas::sizeHint() const
{
    return {480, 400};
}

// Position and size are each rounded down on their own, so touching controls can show a gap: at
// 150 percent x 5 with width 5 becomes 7 and 7, ending before 14, while a neighbour at 10 starts
// at 15.
QRect FormCanvas::toView(const QRect& form) const
{
    const int scale = shownScale();
    return {scaled(form.x(), scale), scaled(form.y(), scale), scaled(form.width(), scale), scaled(form.height(), scale)};
}

// The scale is never zero: it is 100 or a zoom clamped to at least MinZoom. Several canvas pixels
// share one form pixel when zoomed in; at 200 percent both 4 and 5 give 2.
QPoint FormCanvas::toForm(QPoint view) const
{
    const int scale = shownScale();
    return {view.x() * 100 / scale, view.y() * 100 / scale};
}

QRect FormCanvas::controlToView(int id, const QRect& local) const
{
    return toView(local.translated(m_model ? m_model->geometry(id).topLeft() : QPoint()));
}

// Needs m_model. Runs after each change of the set of controls and each mode switch, since new
// widgets have neither the mouse setting nor a place in the stack.
void FormCanvas::watchControls()
{
    for (int i = 0; i < m_model->count(); ++i) {
        StackletWidget* control = m_model->widget(m_model->idAt(i));
        // Designing: the mouse is the designer's, not the control's.
        control->setAttribute(Qt::WA_TransparentForMouseEvents, m_designing);
        // A child added to a parent that is already visible stays hidden until it is shown.
        control->show();
        // Stacked in the form's order: the last is on top.
        control->raise();
    }
    // Raising the controls put them above the layers, so these go back on top, lowest first: the
    // zoomed drawing must cover the controls, and the marks must cover the zoomed drawing.
    m_zoomed->raise();
    m_marks->raise();
    m_handles->raise();
    m_editor->raise();
    m_band->raise();
}

void FormCanvas::growToControls()
{
    // The union starts at the origin, so the minimum size reaches from the canvas's corner to the
    // farthest control and not just across the controls' own bounds. It also gives an empty form a
    // valid rectangle.
    QRect all(0, 0, 1, 1);
    for (int i = 0; m_model && i < m_model->count(); ++i)
        all |= m_model->geometry(m_model->idAt(i));
    const QRect shown = toView(all.adjusted(0, 0, 2 * GridStep, 2 * GridStep));
    setMinimumSize(shown.right(), shown.bottom());
}

void FormCanvas::select(int id)
{
    setSelection(id >= 0 ? std::vector<int>{id} : std::vector<int>{}, id);
}

// All selection changes end here. A `primary` that is negative or not among `ids` falls back to
// the last id, or to -1 when there are none, so m_selected is always in m_selection or -1.
void FormCanvas::setSelection(std::vector<int> ids, int primary)
{
    if (primary < 0 || std::find(ids.begin(), ids.end(), primary) == ids.end())
        primary = ids.empty() ? -1 : ids.back();
    const bool changed = primary != m_selected;
    m_selection = std::move(ids);
    m_selected = primary;
    // The selected part survives only when the same single control is selected again.
    if (changed || m_selection.size() != 1)
        m_part = CanvasPart::Control;
    updateHandles();
    // Signalled after all members are set, so a handler reads the new state. A change that keeps
    // the primary, such as taking out another control, sends only partChanged.
    if (changed)
        emit selectionChanged(primary);
    emit partChanged();
}

void FormCanvas::setPart(CanvasPart part)
{
    m_part = part;
    m_marks->update();
    emit partChanged();
}

// The new group starts at its item 1. The cursor is set before the part, so that whoever hears
// partChanged already finds the new group in the control.
void FormCanvas::selectGroup(int32_t group)
{
    if (!m_model || m_model->indexOf(m_selected) < 0)
        return;
    m_model->setCursor(m_selected, {group, 1});
    setPart(CanvasPart::Group);
}

void FormCanvas::selectItem(int32_t group, int32_t item)
{
    if (!m_model || m_model->indexOf(m_selected) < 0)
        return;
    m_model->setCursor(m_selected, {group, item});
    setPart(CanvasPart::Item);
}

void FormCanvas::selectControlItself()
{
    setPart(CanvasPart::Control);
}

// Does more than place the handles: it also fits the marks layer to the canvas and repaints both
// layers, so every move or selection change has to end here to be seen.
void FormCanvas::updateHandles()
{
    // Handles appear for exactly one control that is still in the model; otherwise surround gets
    // an empty rectangle.
    const bool shown = m_designing && m_model && m_selection.size() == 1 && m_model->indexOf(m_selected) >= 0;
    m_handles->surround(shown ? m_model->geometry(m_selected) : QRect(), shownScale());
    m_zoomed->update();
    m_marks->setGeometry(rect());
    m_marks->update();
}

void FormCanvas::setDesigning(bool designing)
{
    m_designing = designing;
    // Neither a drag nor a band goes on across a mode switch.
    m_pressed = m_moving = m_banding = false;
    m_band->hide();
    if (m_editor->editing())
        m_editor->clearFocus();
    m_marks->setVisible(designing);
    if (m_model)
        watchControls();
    // Applies the same zoom again because shownScale depends on the mode. With a zoom of 200, run
    // mode shows 100 and hides the zoomed layer, and m_zoom still holds 200 for the way back.
    setZoom(m_zoom);
    emit partChanged();
}

void FormCanvas::setZoom(int percent)
{
    m_zoom = std::clamp(percent, MinZoom, MaxZoom);
    // At 100 percent the live controls are seen directly and the layer isn't needed.
    m_zoomed->setVisible(shownScale() != 100);
    m_zoomed->setGeometry(rect());
    growToControls();
    updateHandles();
    update();
}

QPoint FormCanvas::nextPlace() const
{
    int right = 0;
    // right() is the last pixel inside the rectangle, hence the + 1 for the first free one. An
    // empty form leaves `right` at 0, two grid steps from the edge.
    for (int i = 0; m_model && i < m_model->count(); ++i)
        right = std::max(right, m_model->geometry(m_model->idAt(i)).right() + 1);
    return {snapped(right + GridStep * 2, GridStep), GridStep * 2};
}

// Searches from the last control to the first, matching the stacking in watchControls, so of
// overlapping controls the visible one is hit. Without a model the loop starts at -1 and never
// runs.
int FormCanvas::controlAt(QPoint form) const
{
    for (int i = m_model ? m_model->count() - 1 : -1; i >= 0; --i)
        if (m_model->geometry(m_model->idAt(i)).contains(form))
            return m_model->idAt(i);
    return -1;
}

PartHit FormCanvas::partAt(int id, QPoint form) const
{
    const StackletWidget* widget = m_model ? m_model->widget(id) : nullptr;
    if (!widget || !widget->control())
        return {};
    // The qualified name is needed: inside the class a plain partAt would find this method, not
    // the free function. That one takes pixels of the control, so the control's corner is
    // subtracted.
    return stacklet::partAt(*widget->control(), form - widget->geometry().topLeft());
}

// Works on m_selected whatever control the hit came from, so callers select that control first.
void FormCanvas::selectHit(const PartHit& hit)
{
    switch (hit.kind) {
    case PartKind::Header: selectGroup(hit.group); break;
    case PartKind::Item: selectItem(hit.group, hit.item); break;
    case PartKind::None: selectControlItself(); break;
    }
}

// Sorts a press into three cases: beside the controls it starts a band, with Ctrl or Shift it
// toggles one control, and otherwise it selects and prepares a possible drag. Only the last sets
// m_pressed, so a toggling click never starts a move.
void FormCanvas::mousePressEvent(QMouseEvent* event)
{
    setFocus();
    if (!m_designing || !m_model)
        return;
    const QPoint view = event->position().toPoint();
    const QPoint at = toForm(view);
    const int id = controlAt(at);
    const bool adding = event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier);
    m_pressed = m_moving = m_collapseOnRelease = false;
    m_pressAt = at;
    m_pressViewAt = view;
    m_pressedControl = id;
    m_pressedHit = {};
    if (id < 0) {
        if (!adding)
            select(-1);
        if (event->button() == Qt::LeftButton) {
            m_banding = true;
            m_bandFrom = view;
            // Copied after the possible clearing above; finishBand uses it only when a modifier is
            // held at the release.
            m_selectionBeforeBand = m_selection;
            m_band->setGeometry(QRect(view, QSize()));
            m_band->show();
        }
        return;
    }
    const bool wasSelected = std::find(m_selection.begin(), m_selection.end(), id) != m_selection.end();
    if (adding && event->button() == Qt::LeftButton) {
        std::vector<int> ids = m_selection;
        if (wasSelected)
            ids.erase(std::find(ids.begin(), ids.end(), id));
        else
            ids.push_back(id);
        // Adding makes the control the primary, removing passes -1 for the last one left: taking 8
        // out of {3, 5, 8} leaves {3, 5} with 5 as primary.
        setSelection(ids, wasSelected ? -1 : id);
        return;
    }
    // Found before anything is selected, because making a group current can move the headers. The
    // release and a double click use this same hit later.
    m_pressedHit = partAt(id, at);
    if (wasSelected && m_selection.size() > 1) {
        // Several stay selected for a drag; a click selects this one alone.
        m_collapseOnRelease = event->button() == Qt::LeftButton;
        // Only the primary changes, so a right press on one of several keeps them all selected for
        // the context menu.
        setSelection(m_selection, id);
    } else {
        select(id);
        selectHit(m_pressedHit);
    }
    m_pressed = event->button() == Qt::LeftButton;
    // Filled once the selection is settled. Every drag step is computed from these places, and the
    // release restores them.
    m_moveStarts.clear();
    for (int selected : m_selection)
        m_moveStarts.emplace_back(selected, m_model->geometry(selected));
}

void FormCanvas::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint view = event->position().toPoint();
    if (m_banding) {
        m_band->setGeometry(QRect(m_bandFrom, view).normalized());
        return;
    }
    if (!m_pressed || !m_model)
        return;
    // A click that shakes a little is no move.
    if (!m_moving && (view - m_pressViewAt).manhattanLength() < QApplication::startDragDistance())
        return;
    // From here on the distance is no longer tested, so a drag may return close to its start. The
    // distance is in canvas pixels and thus feels the same at every zoom.
    m_moving = true;
    m_collapseOnRelease = false;
    dragSelection(toForm(view));
}

void FormCanvas::dragSelection(QPoint formPos)
{
    // The pressed control lands on the grid; the others keep their distance to it.
    const auto pressed = std::find_if(m_moveStarts.begin(), m_moveStarts.end(),
                                      [this](const auto& start) { return start.first == m_pressedControl; });
    if (pressed == m_moveStarts.end())
        return;
    // Measured from the place at the press, not from the last step, so rounding to the grid never
    // adds up.
    const QPoint to = pressed->second.topLeft() + (formPos - m_pressAt);
    QPoint delta = QPoint(snapped(to.x(), GridStep), snapped(to.y(), GridStep)) - pressed->second.topLeft();
    // One delta serves all, limited so that no control passes the left or top edge and their
    // spacing stays. With starts at x 30 and 10 and a delta of -16, the second limits it to -10,
    // and they land at 20 and 0.
    for (const auto& [id, start] : m_moveStarts) {
        delta.setX(std::max(delta.x(), -start.x()));
        delta.setY(std::max(delta.y(), -start.y()));
    }
    for (const auto& [id, start] : m_moveStarts)
        if (StackletWidget* widget = m_model->widget(id))
            widget->move(start.topLeft() + delta);
    updateHandles();
}

void FormCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_banding) {
        m_banding = false;
        m_band->hide();
        finishBand(event->position().toPoint(), event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier));
        return;
    }
    // No drag came, so the press on one of several was a plain click and now selects that control
    // and the part it hit.
    if (m_collapseOnRelease) {
        m_collapseOnRelease = false;
        select(m_pressedControl);
        selectHit(m_pressedHit);
    }
    if (!m_moving) {
        m_pressed = false;
        return;
    }
    m_pressed = m_moving = false;
    std::vector<std::pair<int, QRect>> moved;
    for (const auto& [id, start] : m_moveStarts) {
        // The end place is read before the old one is restored. The model then gets all moves in
        // one call, starting from the places before the drag.
        moved.emplace_back(id, m_model->geometry(id));
        m_model->applyGeometry(id, start);
    }
    m_model->setGeometries(moved);
}

// Earlier ids come first, then newly touched ones in the form's order without duplicates, and the
// last becomes the primary. A click without a drag gives a band of one pixel that touches no
// control, so it clears the selection, or keeps it when adding.
void FormCanvas::finishBand(QPoint viewPos, bool adding)
{
    const QRect band = QRect(toForm(m_bandFrom), toForm(viewPos)).normalized();
    std::vector<int> ids = adding ? m_selectionBeforeBand : std::vector<int>{};
    for (int i = 0; m_model && i < m_model->count(); ++i) {
        const int id = m_model->idAt(i);
        if (band.intersects(m_model->geometry(id)) && std::find(ids.begin(), ids.end(), id) == ids.end())
            ids.push_back(id);
    }
    setSelection(ids);
}

// Qt sends this event in place of the second press, so mousePressEvent hasn't run again and
// m_pressedHit still belongs to the first.
void FormCanvas::mouseDoubleClickEvent(QMouseEvent* event)
{
    m_pressed = m_moving = false;
    const int id = m_designing ? controlAt(toForm(event->position().toPoint())) : -1;
    if (id < 0 || event->button() != Qt::LeftButton)
        return;
    // What the first press of the double click chose: a group switch since may have moved the headers.
    const PartHit hit = id == m_pressedControl ? m_pressedHit : partAt(id, toForm(event->position().toPoint()));
    select(id);
    selectHit(hit);
    if (hit.kind == PartKind::Header || (hit.kind == PartKind::Item && !hit.onIcon)) {
        editCaption();
        return;
    }
    // After the click: the dialogs run event loops of their own.
    if (hit.kind == PartKind::Item)
        QTimer::singleShot(0, this, [this, id] { emit iconRequested(id); });
    else
        QTimer::singleShot(0, this, [this, id] { emit propertiesRequested(id); });
}

// Reads m_editedControl and m_editedPart, so editCaption sets both before calling it.
QRect FormCanvas::captionPlace() const
{
    const StackletWidget* widget = m_model ? m_model->widget(m_editedControl) : nullptr;
    if (!widget || !widget->control())
        return {};
    Stacklet& control = *widget->control();
    const int lineHeight = m_editor->sizeHint().height();
    QRect local;
    if (m_editedPart.kind == PartKind::Header) {
        local = headerArea(control, m_editedPart.group).value_or(QRect(0, 0, widget->width(), 18));
    } else if (const std::optional<QRect> item = itemArea(control, m_editedPart.item)) {
        local = captionArea(*item, widget->width());
    } else {
        // Scrolled out of sight: at the foot of the control.
        local = QRect(0, widget->height() - lineHeight, widget->width(), lineHeight);
    }
    // Tall enough for the line's text, centred on the caption.
    const QRect shown = controlToView(m_editedControl, local);
    // A caption shown at y 40 with height 12 and a line height of 20 has its centre at 45, so the
    // editor starts at 35 and covers it on both sides.
    const int height = std::max(shown.height(), lineHeight);
    return QRect(shown.left(), shown.center().y() - height / 2, shown.width(), height);
}

// Does nothing while the control itself is the selected part, or with none or several selected.
// The text is written back in captionFinished, not here.
void FormCanvas::editCaption()
{
    if (!m_designing || !m_model || m_selection.size() != 1 || m_part == CanvasPart::Control)
        return;
    const StackletWidget* widget = m_model->widget(m_selected);
    if (!widget || !widget->control())
        return;
    const MenuCursor cursor = m_model->cursor(m_selected);
    m_editedControl = m_selected;
    m_editedPart = m_part == CanvasPart::Group ? PartHit{PartKind::Header, cursor.group, 0, false}
                                               : PartHit{PartKind::Item, cursor.group, cursor.item, false};
    // The group's own caption: the control's MenuCaption is a copy that adding groups leaves behind.
    Stacklet& control = *widget->control();
    const std::string text = m_part == CanvasPart::Group ? view::groupCaption(control, cursor.group) : control.MenuItemCaption();
    m_editor->begin(captionPlace(), QString::fromStdString(text));
}

bool FormCanvas::editingCaption() const
{
    return m_editor->editing();
}

// `step` is how far to move along the captions after storing this one; 0 ends the editing.
void FormCanvas::captionFinished(int step)
{
    const int id = m_editedControl;
    const PartHit part = m_editedPart;
    StackletWidget* widget = m_model ? m_model->widget(id) : nullptr;
    if (!widget || !widget->control())
        return;
    // The cursors still name the part unless something else moved them meanwhile.
    const MenuCursor cursor = m_model->cursor(id);
    // A header edit keeps the current item, so only a different group counts as moved. The caption
    // properties carry no group or item number, so the cursor must name the edited part before the
    // text is read or written.
    const MenuCursor edited{part.group, part.kind == PartKind::Item ? part.item : cursor.item};
    if (!(cursor == edited))
        m_model->setCursor(id, edited);
    const std::string text = m_editor->text().toStdString();
    const bool header = part.kind == PartKind::Header;
    Stacklet& control = *widget->sharedControl();
    // Unchanged text is not written, so stepping through captions makes no changes to undo.
    if (text != (header ? view::groupCaption(control, part.group) : control.MenuItemCaption()))
        (void)m_model->putProperty(id, header ? "MenuCaption" : "MenuItemCaption", Variant(text));
    setFocus();
    if (step == 0)
        return;
    // The next caption in the outline's order: a group's header, then its items, then the next group.
    const MenuShape shape = m_model->menuShape(id);
    std::vector<PartHit> order;
    // Groups and items count from 1, while the shape's vectors count from 0.
    for (int32_t g = 1; g <= int32_t(shape.size()); ++g) {
        order.push_back({PartKind::Header, g, 0, false});
        for (int32_t i = 1; i <= int32_t(shape[size_t(g - 1)].items.size()); ++i)
            order.push_back({PartKind::Item, g, i, false});
    }
    // Headers are listed with item 0, so a header is looked up with 0 too. For a group of two
    // items and an empty second group the order is header 1, items 1 and 2, header 2; a step of 1
    // from item 2 reaches header 2.
    const auto at = std::find(order.begin(), order.end(), PartHit{part.kind, part.group, header ? 0 : part.item, false});
    const auto next = at == order.end() ? at : at + step;
    // Stepping stops at either end without wrapping round, and also when another control has been
    // selected meanwhile.
    if (at == order.end() || next < order.begin() || next >= order.end() || m_selected != id)
        return;
    if (next->kind == PartKind::Header)
        selectGroup(next->group);
    else
        selectItem(next->group, next->item);
    // The selection just made set both the part and the cursor, which is where editCaption takes
    // its target from.
    editCaption();
}

// Needs m_model, which keyPressEvent checks. Each control stops at the edge on its own, unlike in
// dragSelection: from x 5 and 0 a delta of -1 gives 4 and 0.
void FormCanvas::moveSelection(QPoint delta, bool nudge)
{
    std::vector<std::pair<int, QRect>> places;
    for (int id : m_selection) {
        QRect place = m_model->geometry(id).translated(delta);
        place.moveTo(std::max(0, place.x()), std::max(0, place.y()));
        places.emplace_back(id, place);
    }
    m_model->setGeometries(places, nudge);
}

void FormCanvas::keyPressEvent(QKeyEvent* event)
{
    const int step = event->modifiers() & Qt::ShiftModifier ? GridStep : 1;
    QPoint delta;
    switch (event->key()) {
    case Qt::Key_Left: delta = {-step, 0}; break;
    case Qt::Key_Right: delta = {step, 0}; break;
    case Qt::Key_Up: delta = {0, -step}; break;
    case Qt::Key_Down: delta = {0, step}; break;
    case Qt::Key_F2:
        editCaption();
        return;
    case Qt::Key_Escape:
        // Up one level: from a group or an item to its control, from the controls to none.
        m_part != CanvasPart::Control ? selectControlItself() : select(-1);
        return;
    // Other keys go to the base class, which leaves them unaccepted so that a parent widget can
    // have them.
    default: QWidget::keyPressEvent(event); return;
    }
    if (!m_designing || !m_model || m_selection.empty())
        return;
    moveSelection(delta, true);
}

// For the mouse, the right press has already gone through mousePressEvent and selected what lies
// under it, so only the signal is left to send.
void FormCanvas::contextMenuEvent(QContextMenuEvent* event)
{
    if (!m_designing)
        return;
    // From the keyboard there was no press to select what is under the pointer.
    if (event->reason() != QContextMenuEvent::Mouse)
        setFocus();
    emit contextMenuRequested(event->globalPos());
}

void FormCanvas::dragEnterEvent(QDragEnterEvent* event)
{
    if (m_designing && event->mimeData()->hasFormat(PaletteMime))
        event->acceptProposedAction();
    else
        // A form file dropped here opens as one dropped on the window.
        QApplication::sendEvent(window(), event);
}

// Makes the same choice as dragEnterEvent, because Qt asks again while the pointer moves over the
// canvas.
void FormCanvas::dragMoveEvent(QDragMoveEvent* event)
{
    if (m_designing && event->mimeData()->hasFormat(PaletteMime))
        event->acceptProposedAction();
    else
        QApplication::sendEvent(window(), event);
}

void FormCanvas::dropEvent(QDropEvent* event)
{
    if (!m_designing || !m_model || !event->mimeData()->hasFormat(PaletteMime)) {
        QApplication::sendEvent(window(), event);
        return;
    }
    event->acceptProposedAction();
    const QPoint at = toForm(event->position().toPoint());
    // Clamped after snapping, so a drop near the edge can't land at a negative place. The new
    // control is selected alone.
    select(m_model->addControl({std::max(0, snapped(at.x(), GridStep)), std::max(0, snapped(at.y(), GridStep))}));
}

void FormCanvas::paintGrid(QPainter& painter, const QRect& area) const
{
    painter.setPen(palette().color(QPalette::Mid));
    const int scale = shownScale();
    // Starts at the grid row at or above the exposed area, so a small repaint draws few points. At
    // 200 percent with a step of 8, a top of 90 is form pixel 45 and row 5, shown at 80.
    const int first = area.top() * 100 / scale / GridStep;
    for (int row = first; scaled(row * GridStep, scale) <= area.bottom(); ++row)
        for (int column = area.left() * 100 / scale / GridStep; scaled(column * GridStep, scale) <= area.right(); ++column)
            painter.drawPoint(scaled(column * GridStep, scale), scaled(row * GridStep, scale));
}

// In run mode only the plain background shows. Zoomed in, the opaque layer covers these points and
// paintZoomed draws its own.
void FormCanvas::paintEvent(QPaintEvent* event)
{
    if (!m_designing)
        return;
    QPainter painter(this);
    paintGrid(painter, event->rect());
}

void FormCanvas::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The layers are in no layout, so they have to follow the canvas's size by hand.
    m_zoomed->setGeometry(rect());
    m_marks->setGeometry(rect());
}

void FormCanvas::paintZoomed(QPainter& painter, const QRect& area) const
{
    // The layer is opaque and lies over the live controls, so everything exposed is filled first
    // or their real-size drawings would remain visible.
    painter.fillRect(area, palette().window());
    paintGrid(painter, area);
    // The same order as the stacking, so overlaps look as they do at 100 percent. The place comes
    // from the live widget, which lets a running drag show here too.
    for (int i = 0; m_model && i < m_model->count(); ++i) {
        const StackletWidget* control = m_model->widget(m_model->idAt(i));
        const QImage drawing = control->surfaceImage();
        const QRect place = toView(control->geometry());
        if (drawing.isNull())
            painter.fillRect(place, palette().window());
        else
            // All the surface's device pixels into the zoomed place, never
            // smoothed: at device scale N and N × 100 % one to one.
            painter.drawImage(place, drawing);
    }
}

void FormCanvas::paintMarks(QPainter& painter) const
{
    if (!m_designing || !m_model)
        return;
    const QColor mark = palette().color(QPalette::Highlight);
    // Several selected: a frame just outside each.
    if (m_selection.size() > 1) {
        // A control shown at 100, 50 with size 40 x 20 gets a rectangle at 98, 48 of 43 x 23,
        // which keeps the two-pixel pen off its drawing.
        painter.setPen(QPen(mark, MarkWidth, Qt::DashLine));
        for (int id : m_selection)
            if (m_model->indexOf(id) >= 0)
                painter.drawRect(toView(m_model->geometry(id)).adjusted(-MarkWidth, -MarkWidth, MarkWidth - 1, MarkWidth - 1));
        return;
    }
    const StackletWidget* widget = m_model->widget(m_selected);
    if (!widget || !widget->control() || m_part == CanvasPart::Control)
        return;
    Stacklet& control = *widget->control();
    // Read from the control's own cursor at each paint, so the mark follows it. There is no mark
    // when the part has no area on show.
    const std::optional<QRect> local = m_part == CanvasPart::Group ? headerArea(control, control.MenuCur())
                                                                   : itemArea(control, control.MenuItemCur());
    if (!local)
        return;
    // On the part's outer rows and columns, corners included; the control's own drawing below is untouched.
    const QRect shown = controlToView(m_selected, *local);
    painter.fillRect(QRect(shown.left(), shown.top(), shown.width(), MarkWidth), mark);
    // bottom() is the last row inside: from top 10 with height 20 it is 29, so the strip starts at
    // 28 and fills rows 28 and 29.
    painter.fillRect(QRect(shown.left(), shown.bottom() + 1 - MarkWidth, shown.width(), MarkWidth), mark);
    painter.fillRect(QRect(shown.left(), shown.top(), MarkWidth, shown.height()), mark);
    painter.fillRect(QRect(shown.right() + 1 - MarkWidth, shown.top(), MarkWidth, shown.height()), mark);
}

} // namespace stacklet
