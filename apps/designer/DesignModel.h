#pragma once
// The form being designed: its controls (each hosted by a StackletWidget on
// the canvas given), their names and places, and every change to them as a
// command on one undo stack, whose clean state is the form's saved state.
//
// Controls are known by an id that stays theirs through renames, deletes and
// their undo. A property change is kept as the control's record before and
// after: undoing it reads the earlier record back into the control.
//
// Run mode works on the form as it is: leaving it reads every control back
// from the records taken on entering, so whatever the run changed is gone
// and the undo stack (with its clean state) never saw it.
//
// A control's current group and item (MenuCur, MenuItemCur) are where the
// canvas, the outline and the grid edit it. A record does not keep the item
// and reads back with the start-up group current, so every state the model
// keeps for a control is its record with its cursors, and reading one back
// makes both current again.

#include "MenuShape.h"

#include "stacklet/qt/StackletWidget.h"
#include "persist/FormFile.h"

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QUndoStack>

#include <optional>
#include <utility>
#include <string>
#include <vector>

namespace stacklet {

// A control's current group and item.
struct MenuCursor {
    int32_t group{0};
    int32_t item{0};
    bool operator==(const MenuCursor&) const = default;
};

// What the undo stack keeps of a control: its record and its cursors.
struct ControlState {
    FormControlRecord record;
    MenuCursor cursor;
};

// How a change of a control's record reaches the undo stack.
enum class RecordChange {
    // The change is already in the control when it is recorded (a put).
    Applied,
    // Recording it applies it.
    ToApply,
    // A change of the current group (applied): the next one of the same
    // control joins it, and one that comes back to where the first started
    // leaves nothing to undo.
    Selection,
};

class DesignModel final : public QObject {
    Q_OBJECT

public:
    // A new control's size, in pixels.
    static constexpr QSize NewControlSize{120, 300};

    // Controls are created as children of `canvas`.
    explicit DesignModel(QWidget* canvas, QObject* parent = nullptr);
    ~DesignModel() override;

    [[nodiscard]] QUndoStack& undoStack() { return m_undo; }
    [[nodiscard]] bool modified() const { return !m_undo.isClean(); }

    // Replaces the form with `records` (none for a new form); forgets the undo
    // history. Entries that fail to load are skipped and named in the error.
    Status load(const std::vector<FormControlRecord>& records, const std::string& baseAddress);
    // The records to save, places included, in canvas order.
    [[nodiscard]] std::vector<FormControlRecord> records() const;
    void markSaved() { m_undo.setClean(); }

    [[nodiscard]] int count() const { return int(m_controls.size()); }
    [[nodiscard]] int idAt(int index) const { return m_controls[size_t(index)].id; }
    // The index of the control `id`, or -1.
    [[nodiscard]] int indexOf(int id) const;
    [[nodiscard]] int indexOfName(const std::string& name) const;
    [[nodiscard]] StackletWidget* widget(int id) const;
    [[nodiscard]] std::string name(int id) const;
    [[nodiscard]] QRect geometry(int id) const;
    // The control's record as it is now, place included.
    [[nodiscard]] FormControlRecord record(int id) const;
    [[nodiscard]] MenuCursor cursor(int id) const;
    [[nodiscard]] ControlState state(int id) const;

    // Draws every control, present and future, with the built-in colour table
    // `name` instead of the palette's, or with the palette's again for "";
    // false for a name there is no table of. A preview: forms never keep it.
    bool setColorTheme(const std::string& name);
    [[nodiscard]] const std::string& colorTheme() const { return m_colorTheme; }
    // Draws every control, present and future, at `scale` device pixels per
    // pixel (1 to 4), or at its screen's for 0. A preview like the theme:
    // sizes and places stay in the form's pixels, and forms never keep it.
    void setDeviceScale(int scale);
    [[nodiscard]] int deviceScale() const { return m_deviceScale; }

    // The first name "<base>N" (N from 1) no control has.
    [[nodiscard]] std::string uniqueName(const std::string& base) const;

    // Undoable changes. Each returns the affected control's id, or -1 when nothing changed.
    int addControl(QPoint topLeft);
    int paste(const FormControlRecord& record, QPoint topLeft);
    void removeControl(int id);
    // `nudge`: a step of the arrow keys; steps in a row are one change.
    void setGeometry(int id, QRect geometry, bool nudge = false);
    // Several controls moved or sized as one change (a drag or a nudge of a
    // selection); places that change nothing or are empty are left out.
    void setGeometries(const std::vector<std::pair<int, QRect>>& places, bool nudge = false);
    // Removes the controls as one change.
    void removeControls(const std::vector<int>& ids);
    // Puts the control first (bottom) or last (top) in the form's order, which is the canvas's stacking.
    void restack(int id, bool toTop);
    // False (nothing changed) for an empty name or one another control has.
    bool rename(int id, const std::string& name);
    // Puts through the control's late-bound interface; an undoable change
    // when the control's record changed.
    DispStatus putProperty(int id, const std::string& property, const Variant& value, bool byReference = false);
    // Records whatever changed in the control since `before` was taken (a
    // property page applied) as one undoable change. A change of the current
    // item alone is none: the form does not keep it.
    void commitChangeSince(int id, const ControlState& before, const QString& text);
    // Makes the group and the item current (an item outside the group's
    // count is left as it is); undoable when the group changed, since the
    // form keeps the current group.
    void setCursor(int id, MenuCursor cursor);
    // Rearranges the control's groups and items to `shape` (MenuShape.h) as
    // one undoable change named `text`, with `after` current then. False
    // when the shape breaks a limit and nothing changed.
    bool reshapeMenus(int id, const MenuShape& shape, MenuCursor after, const QString& text);
    // The control's groups and items, as reshapeMenus takes them.
    [[nodiscard]] MenuShape menuShape(int id) const;

    [[nodiscard]] bool running() const { return m_runSnapshot.has_value(); }
    void enterRun();
    void leaveRun();

    // For the commands: the state changes themselves, not recorded.
    // With a cursor, the control is read back with it current; without, as a
    // form is opened (its start-up group current).
    int insertControl(const FormControlRecord& record, int index, int id, std::optional<MenuCursor> cursor = std::nullopt);
    ControlState takeControl(int id, int* index = nullptr);
    void applyGeometry(int id, QRect geometry);
    void applyName(int id, const std::string& name);
    void applyState(int id, const ControlState& state);
    void applyIndex(int id, int index);

signals:
    // Controls were added, removed or renamed.
    void controlsChanged();
    // The control `id` was moved, resized or read back from a record.
    void controlChanged(int id);
    // A hosted control reported a property change (from anywhere).
    void controlPropertyChanged(int id, const QString& name);
    void menuItemClick(int id, int menuNumber, int menuItem);

private:
    struct Entry {
        int id;
        std::string name;
        StackletWidget* widget;
    };

    [[nodiscard]] const Entry* find(int id) const;
    StackletWidget* createWidget(int id);
    bool readInto(StackletWidget& target, FormControlRecord record, std::optional<MenuCursor> cursor);
    // Records what changed since `before` as one undoable change of `kind`.
    void commit(int id, const ControlState& before, const QString& text, RecordChange kind);
    void clear();

    QWidget* m_canvas;
    QUndoStack m_undo;
    std::vector<Entry> m_controls;
    std::string m_baseAddress;
    std::string m_colorTheme;
    int m_deviceScale{0};
    int m_nextId{1};
    std::optional<std::vector<ControlState>> m_runSnapshot;
};

// The keys under which a control's place on the form is kept in its record's
// properties, as a container keeps its extender's values beside the control's own.
inline constexpr std::string_view LeftKey = "Left";
inline constexpr std::string_view TopKey = "Top";

} // namespace stacklet
