/*
 * Keeps the designed controls as a list of id, name and widget, and routes edits to them through
 * the undo stack. Most edits build a command and push it, and its redo calls back into
 * insertControl, takeControl or an apply method, which changes the widget and emits the signal.
 * Property puts and cursor changes go the other way: the control changes first, then commit
 * compares its state with the one taken before. Opening a form, undoing a property change or a
 * delete, and leaving run mode all read a record back through readInto.
 */
#include "DesignModel.h"

#include "DesignCommands.h"

#include "host/common/ControlForms.h"
#include "persist/BagKeys.h"
#include "stacklet/platform/Color.h"
#include "stacklet/platform/Dispatch.h"

#include <algorithm>

namespace stacklet {

namespace {

// A value that toLong cannot convert counts as missing: both give the fallback.
int32_t placeOf(const PropertyBag& bag, std::string_view key, int32_t fallback = 0)
{
    int32_t value = fallback;
    if (const Variant* stored = bag.find(key); !stored || toLong(*stored, value) != DispStatus::Ok)
        return fallback;
    return value;
}

// Compares size and properties but not the name. Entries are paired by position, so the order of
// the keys counts too, and values of different types differ whatever they convert to. The entry
// counts are checked first, which keeps the loop inside both bags.
bool sameRecord(const FormControlRecord& a, const FormControlRecord& b)
{
    if (a.width != b.width || a.height != b.height || a.properties.entries().size() != b.properties.entries().size())
        return false;
    for (size_t i = 0; i < a.properties.entries().size(); ++i) {
        const auto& [keyA, valueA] = a.properties.entries()[i];
        const auto& [keyB, valueB] = b.properties.entries()[i];
        if (keyA != keyB || valueA.type() != valueB.type() || !sameValue(valueA, valueB))
            return false;
    }
    return true;
}

} // namespace

DesignModel::DesignModel(QWidget* canvas, QObject* parent) : QObject(parent), m_canvas(canvas) {}

DesignModel::~DesignModel()
{
    // The commands refer to the model: gone before the controls.
    m_undo.clear();
}

// The pointer leads into m_controls, so it holds only until an entry is inserted or erased.
const DesignModel::Entry* DesignModel::find(int id) const
{
    const auto found = std::find_if(m_controls.begin(), m_controls.end(), [id](const Entry& e) { return e.id == id; });
    return found == m_controls.end() ? nullptr : &*found;
}

int DesignModel::indexOf(int id) const
{
    const Entry* entry = find(id);
    // find points into the vector's own storage, so the distance from its start is the index.
    return entry ? int(entry - m_controls.data()) : -1;
}

int DesignModel::indexOfName(const std::string& name) const
{
    for (size_t i = 0; i < m_controls.size(); ++i)
        if (sameName(m_controls[i].name, name))
            return int(i);
    return -1;
}

StackletWidget* DesignModel::widget(int id) const
{
    const Entry* entry = find(id);
    return entry ? entry->widget : nullptr;
}

std::string DesignModel::name(int id) const
{
    const Entry* entry = find(id);
    return entry ? entry->name : std::string();
}

QRect DesignModel::geometry(int id) const
{
    const Entry* entry = find(id);
    return entry ? entry->widget->geometry() : QRect();
}

FormControlRecord DesignModel::record(int id) const
{
    const Entry* entry = find(id);
    if (!entry || !entry->widget->control())
        return {};
    FormControlRecord result = recordOf(*entry->widget->control(), entry->name);
    // The widget's size is the control's; a hidden widget sizes its control only when shown.
    const QRect place = entry->widget->geometry();
    result.width = place.width();
    result.height = place.height();
    // The place travels in the property bag, so every state carries it, and reading a state back
    // also moves the widget to where it stood when the state was taken.
    result.properties.set(LeftKey, Variant(int32_t(place.x())));
    result.properties.set(TopKey, Variant(int32_t(place.y())));
    return result;
}

MenuCursor DesignModel::cursor(int id) const
{
    const StackletWidget* target = widget(id);
    const Stacklet* control = target ? target->control() : nullptr;
    return control ? MenuCursor{control->MenuCur(), control->MenuItemCur()} : MenuCursor{};
}

ControlState DesignModel::state(int id) const
{
    return {record(id), cursor(id)};
}

MenuShape DesignModel::menuShape(int id) const
{
    return shapeOf(record(id).properties);
}

std::vector<FormControlRecord> DesignModel::records() const
{
    std::vector<FormControlRecord> all;
    for (const Entry& entry : m_controls)
        all.push_back(record(entry.id));
    return all;
}

std::string DesignModel::uniqueName(const std::string& base) const
{
    // Takes the lowest free number: with Stacklet1 and Stacklet3 present, the base "Stacklet"
    // gives Stacklet2.
    for (int n = 1;; ++n) {
        std::string candidate = base + std::to_string(n);
        if (indexOfName(candidate) < 0)
            return candidate;
    }
}

// Deletes the widgets at once, where takeControl defers it, and emits nothing itself; load does
// that after refilling the list. m_nextId is left alone, so the next form's controls get new ids.
void DesignModel::clear()
{
    m_undo.clear();
    for (Entry& entry : m_controls)
        delete entry.widget;
    m_controls.clear();
}

Status DesignModel::load(const std::vector<FormControlRecord>& records, const std::string& baseAddress)
{
    // A run in progress ends here without being restored, since its snapshot belongs to the
    // controls about to be deleted.
    m_runSnapshot.reset();
    clear();
    m_baseAddress = baseAddress;
    std::string failures;
    for (const FormControlRecord& stored : records) {
        FormControlRecord record = stored;
        // Two entries of one name: the later gets a name of its own.
        if (record.name.empty() || indexOfName(record.name) >= 0)
            record.name = uniqueName("Stacklet");
        const int id = m_nextId++;
        // A record that fails leaves no entry, and the loop goes on with the next. The message
        // uses the stored name, not one made up above, so that it matches the form read.
        if (insertControl(record, count(), id) < 0)
            failures += (failures.empty() ? "" : "\n") + stored.name + ": the control could not be read";
    }
    m_undo.setClean();
    emit controlsChanged();
    if (!failures.empty())
        return Error{failures};
    return {};
}

bool DesignModel::setColorTheme(const std::string& name)
{
    // Checked before anything is set, so an unknown name leaves the present theme in place.
    if (!name.empty() && !SystemColors::named(name))
        return false;
    // Kept for createWidget, which gives it to controls made later, among them those that an undo
    // brings back.
    m_colorTheme = name;
    for (const Entry& entry : m_controls) {
        if (name.empty())
            entry.widget->followPalette();
        else
            entry.widget->setColorTheme(name);
    }
    return true;
}

void DesignModel::setDeviceScale(int scale)
{
    m_deviceScale = scale;
    for (const Entry& entry : m_controls)
        entry.widget->setDeviceScaleOverride(scale);
}

// Gives a new widget the base address and the previews before any record is read into it. The
// widget is not in the list yet: insertControl adds it once the read succeeds.
StackletWidget* DesignModel::createWidget(int id)
{
    auto* widget = new StackletWidget(m_canvas);
    widget->setBaseAddress(m_baseAddress);
    widget->setDeviceScaleOverride(m_deviceScale);
    if (!m_colorTheme.empty())
        widget->setColorTheme(m_colorTheme);
    // The lambdas capture the id, not an index, so they stay right when the order changes. A
    // control brought back by undo gets a new widget connected under its old id.
    connect(widget, &StackletWidget::controlPropertyChanged, this,
            [this, id](const QString& property) { emit controlPropertyChanged(id, property); });
    connect(widget, &StackletWidget::menuItemClicked, this,
            [this, id](int menuNumber, int menuItem) { emit menuItemClick(id, menuNumber, menuItem); });
    return widget;
}

int DesignModel::insertControl(const FormControlRecord& record, int index, int id, std::optional<MenuCursor> cursor)
{
    StackletWidget* widget = createWidget(id);
    // Read before it is listed: on failure the widget goes, the list is unchanged and no signal is
    // sent.
    if (!readInto(*widget, record, cursor)) {
        delete widget;
        return -1;
    }
    // Qt shows a parent's children along with it, but a child added to a visible parent stays
    // hidden until shown itself.
    if (m_canvas && m_canvas->isVisible())
        widget->show();
    index = std::clamp(index, 0, count());
    m_controls.insert(m_controls.begin() + index, Entry{id, record.name, widget});
    emit controlsChanged();
    return id;
}

ControlState DesignModel::takeControl(int id, int* index)
{
    const int at = indexOf(id);
    if (at < 0)
        return {};
    // Taken while the entry is still listed, since state() looks the control up by id.
    ControlState taken = state(id);
    if (index)
        *index = at;
    StackletWidget* widget = m_controls[size_t(at)].widget;
    m_controls.erase(m_controls.begin() + at);
    // Later: the widget may be in the middle of delivering one of its own events.
    widget->hide();
    widget->deleteLater();
    emit controlsChanged();
    return taken;
}

void DesignModel::applyGeometry(int id, QRect geometry)
{
    if (StackletWidget* target = widget(id)) {
        target->setGeometry(geometry);
        emit controlChanged(id);
    }
}

void DesignModel::applyName(int id, const std::string& name)
{
    const int at = indexOf(id);
    if (at < 0)
        return;
    m_controls[size_t(at)].name = name;
    emit controlsChanged();
}

bool DesignModel::readInto(StackletWidget& target, FormControlRecord record, std::optional<MenuCursor> cursor)
{
    // Read with the design's group as the start-up one, so that the control
    // starts on it (a put afterwards would slide to it), then given back its
    // own start-up group, which only stores the number.
    const int32_t startup = placeOf(record.properties, "MenuStartup", 1);
    // A read ends by making item 1 current against the last group's count,
    // which shows a range message when that group is empty: a design the
    // model reads back at every undo. Such a record is read with a group of
    // one item more at the end (with an item more in the last group, when
    // there are six), taken away again once read.
    const MenuShape shape = shapeOf(record.properties);
    // With three groups, the last one empty, the record is read with MenusMax 4 and one item in
    // group 4, and setMenusMax(3) then drops that group. With six there is no room for a seventh,
    // so group 6 itself gets the item and is made the start-up group, to be current when its count
    // is set back to 0.
    const auto groups = int32_t(shape.size());
    const bool emptyLast = cursor && groups > 0 && shape.back().items.empty();
    if (emptyLast && groups < MaxGroups)
        record.properties.set("MenusMax", Variant(groups + 1));
    const int32_t padded = groups < MaxGroups ? groups + 1 : groups;
    if (emptyLast)
        record.properties.set(BagKeys::group("MenuItemsMax", padded), Variant(int32_t(1)));
    // Overwrites the record's own start-up group, which is why it was saved above.
    if (cursor)
        record.properties.set("MenuStartup", Variant(emptyLast && padded == groups ? groups : cursor->group));
    if (!target.loadControl(record).ok())
        return false;
    if (cursor) {
        const std::shared_ptr<Stacklet> control = target.sharedControl();
        if (emptyLast && padded > groups) {
            control->setMenusMax(groups);
        } else if (emptyLast) {
            // Acts on the current group, here the last one because the read started on it; the
            // cursor's group is made current only afterwards.
            control->setMenuItemsMax(0);
            if (cursor->group != groups)
                control->setMenuCur(cursor->group);
        }
        control->setMenuStartup(startup);
        // Comes after the group is settled, since MenuItemsMax is the current group's count. An
        // item beyond it is passed over, and the control keeps the item it has.
        if (cursor->item >= 0 && cursor->item <= control->MenuItemsMax() && cursor->item != control->MenuItemCur())
            control->setMenuItemCur(cursor->item);
    }
    target.move(placeOf(record.properties, LeftKey), placeOf(record.properties, TopKey));
    return true;
}

void DesignModel::applyState(int id, const ControlState& state)
{
    const int at = indexOf(id);
    if (at < 0)
        return;
    FormControlRecord named = state.record;
    // The record carries the name from when the state was taken; the list has the present one,
    // which a rename may have changed since.
    named.name = m_controls[size_t(at)].name;
    (void)readInto(*m_controls[size_t(at)].widget, std::move(named), state.cursor);
    emit controlChanged(id);
}

void DesignModel::applyIndex(int id, int index)
{
    const int at = indexOf(id);
    if (at < 0)
        return;
    // A copy, because the erase below ends the life of the element.
    const Entry moved = m_controls[size_t(at)];
    m_controls.erase(m_controls.begin() + at);
    // count() is already one less here, so clamping to it allows the place after the last entry,
    // which is the top.
    m_controls.insert(m_controls.begin() + std::clamp(index, 0, count()), moved);
    emit controlsChanged();
}

int DesignModel::addControl(QPoint topLeft)
{
    // A control in a widget of its own, never shown, supplies the record of a new control; it is
    // gone on return. The record then goes through paste, so adding and pasting share one undoable
    // route.
    StackletWidget probe;
    FormControlRecord record;
    if (!probe.newControl(NewControlSize).ok() || !probe.control())
        return -1;
    record = recordOf(*probe.control(), uniqueName("Stacklet"));
    return paste(record, topLeft);
}

int DesignModel::paste(const FormControlRecord& source, QPoint topLeft)
{
    FormControlRecord record = source;
    if (record.name.empty() || indexOfName(record.name) >= 0)
        record.name = uniqueName("Stacklet");
    record.className = std::string(ControlClassName);
    record.properties.set(LeftKey, Variant(int32_t(topLeft.x())));
    record.properties.set(TopKey, Variant(int32_t(topLeft.y())));
    const int id = m_nextId++;
    // The empty cursor is not used: an add passes none until the control has been taken once. The
    // push runs insertControl before it returns.
    m_undo.push(new AddControlCommand(*this, ControlState{std::move(record), {}}, count(), id, false));
    // The id is missing from the list when the record could not be read, and the caller then gets
    // -1.
    return indexOf(id) >= 0 ? id : -1;
}

void DesignModel::removeControl(int id)
{
    const int at = indexOf(id);
    if (at >= 0)
        m_undo.push(new AddControlCommand(*this, state(id), at, id, true));
}

void DesignModel::setGeometry(int id, QRect geometry, bool nudge)
{
    setGeometries({{id, geometry}}, nudge);
}

void DesignModel::setGeometries(const std::vector<std::pair<int, QRect>>& places, bool nudge)
{
    std::vector<GeometryChange> changes;
    for (const auto& [id, geometry] : places) {
        const QRect before = this->geometry(id);
        // Unknown controls, unchanged places and sizes under one pixel are left out. When nothing
        // remains, no command is pushed, and the form's clean state is not disturbed.
        if (indexOf(id) >= 0 && geometry != before && geometry.width() >= 1 && geometry.height() >= 1)
            changes.push_back({id, before, geometry});
    }
    if (!changes.empty())
        m_undo.push(new GeometryCommand(*this, std::move(changes), nudge));
}

void DesignModel::removeControls(const std::vector<int>& ids)
{
    // Ids that are unknown or given twice are dropped, so the count in the macro's text is the
    // number really deleted.
    std::vector<int> present;
    for (int id : ids)
        if (indexOf(id) >= 0 && std::find(present.begin(), present.end(), id) == present.end())
            present.push_back(id);
    // A single control keeps the command text with its name, without a macro around it.
    if (present.size() == 1)
        return removeControl(present.front());
    if (present.empty())
        return;
    // The last in the form's order first, so that undoing puts each back at its own place.
    std::sort(present.begin(), present.end(), [this](int a, int b) { return indexOf(a) > indexOf(b); });
    // A macro undoes its commands backwards. With controls at 0 to 3, deleting 1 and 3 takes 3 and
    // then 1; undo inserts at 1 and then at 3, each index fitting the list as it is by then.
    m_undo.beginMacro(tr("Delete %n controls", nullptr, int(present.size())));
    for (int id : present)
        removeControl(id);
    m_undo.endMacro();
}

void DesignModel::restack(int id, bool toTop)
{
    const int at = indexOf(id);
    const int to = toTop ? count() - 1 : 0;
    // A control already at that end adds no undo step.
    if (at < 0 || at == to)
        return;
    const QString name = QString::fromStdString(this->name(id));
    m_undo.push(new OrderCommand(*this, id, at, to, toTop ? tr("Bring %1 to Front").arg(name) : tr("Send %1 to Back").arg(name)));
}

bool DesignModel::rename(int id, const std::string& name)
{
    const int at = indexOf(id);
    if (at < 0 || name.empty())
        return false;
    const int holder = indexOfName(name);
    // The name may match the control's own, so that a new spelling which sameName takes as equal
    // is still accepted.
    if (holder >= 0 && holder != at)
        return false;
    // Success without a command: the name is already exactly this one.
    if (name == m_controls[size_t(at)].name)
        return true;
    m_undo.push(new RenameCommand(*this, id, m_controls[size_t(at)].name, name));
    return true;
}

DispStatus DesignModel::putProperty(int id, const std::string& property, const Variant& value, bool byReference)
{
    StackletWidget* target = widget(id);
    if (!target || !target->control())
        return DispStatus::Failed;
    const std::shared_ptr<Stacklet> control = target->sharedControl();
    const ControlState before = state(id);
    const DispStatus status = byReference ? putPropertyRef(*control, property, value)
                                          : stacklet::putProperty(*control, property, value);
    // Runs whatever the status: commit compares the records, so a put that failed and changed
    // nothing leaves no undo step, while one that changed something is still recorded.
    commitChangeSince(id, before, tr("Set %1").arg(QString::fromStdString(property)));
    return status;
}

void DesignModel::commitChangeSince(int id, const ControlState& before, const QString& text)
{
    commit(id, before, text, RecordChange::Applied);
}

void DesignModel::commit(int id, const ControlState& before, const QString& text, RecordCommand::Kind kind)
{
    // The control may have left the list since `before` was taken.
    if (indexOf(id) < 0)
        return;
    ControlState after = state(id);
    // Cursors are not compared, so a move to another item alone is not recorded.
    if (sameRecord(before.record, after.record))
        return;
    m_undo.push(new RecordCommand(*this, id, before, std::move(after), text, kind));
}

void DesignModel::setCursor(int id, MenuCursor cursor)
{
    StackletWidget* target = widget(id);
    if (!target || !target->control())
        return;
    // Held: a put may run the container's code.
    const std::shared_ptr<Stacklet> control = target->sharedControl();
    const ControlState before = state(id);
    // The group goes first, because the item is checked against the current group's count. For
    // group 2 with 3 items, a cursor of group 2, item 5 changes the group and leaves the item the
    // control then has.
    if (cursor.group != control->MenuCur())
        control->setMenuCur(cursor.group);
    if (cursor.item >= 0 && cursor.item <= control->MenuItemsMax() && cursor.item != control->MenuItemCur())
        control->setMenuItemCur(cursor.item);
    // Headers clicked one after the other are one change: the group current in the end.
    commit(id, before, tr("Select group %1").arg(cursor.group), RecordChange::Selection);
}

bool DesignModel::reshapeMenus(int id, const MenuShape& shape, MenuCursor after, const QString& text)
{
    // The limits are checked before anything is built, so a false return leaves control and undo
    // stack as they were.
    if (indexOf(id) < 0 || int32_t(shape.size()) > MaxGroups ||
        std::any_of(shape.begin(), shape.end(), [](const GroupSource& g) { return int32_t(g.items.size()) > MaxItems; }))
        return false;
    ControlState before = state(id);
    ControlState next{before.record, after};
    next.record.properties = reshaped(before.record.properties, shape);
    // Keeps the record in step with `after`, the cursor stored beside it.
    next.record.properties.set("MenuCur", Variant(after.group));
    // Nothing has touched the control so far: the push's redo reads the new record into it.
    m_undo.push(new RecordCommand(*this, id, std::move(before), std::move(next), text, RecordChange::ToApply));
    return true;
}

void DesignModel::enterRun()
{
    // A second call would replace the snapshot with states the run has already changed.
    if (running())
        return;
    // Set even for a form without controls, as running() asks whether a snapshot exists, not
    // whether it has entries.
    m_runSnapshot.emplace();
    for (const Entry& entry : m_controls)
        m_runSnapshot->push_back(state(entry.id));
}

void DesignModel::leaveRun()
{
    if (!running())
        return;
    // Moved out and reset first, so running() is already false when applyState emits
    // controlChanged.
    const std::vector<ControlState> snapshot = std::move(*m_runSnapshot);
    m_runSnapshot.reset();
    // States are paired with controls by index, so this relies on the list keeping the order it
    // had on entering. applyState is called directly, which leaves the undo stack untouched.
    for (size_t i = 0; i < snapshot.size() && i < m_controls.size(); ++i)
        applyState(m_controls[i].id, snapshot[i]);
}

} // namespace stacklet
