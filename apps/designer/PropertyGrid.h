#pragma once
// The selected control's properties, one row each: its name on the form,
// its place and size, then every property of the control's interface in its
// table's order. A value typed in is put through the control's late-bound
// interface, as code would put it (the same conversions; the control reports
// its own range messages); a refused put is told in a message box. A picture
// is chosen from a file and shown as a thumbnail. Each row's tool tip is the
// property's description; a filter shows only the rows whose name holds
// what is typed. The rows are read again whenever the control changes.
//
// The title names the control, its current group and its current item.

#include "DesignModel.h"
#include "SoonCall.h"

#include <QWidget>

class QLineEdit;
class QTableWidget;
class QTableWidgetItem;

namespace stacklet {

class PropertyGrid final : public QWidget {
    Q_OBJECT

public:
    explicit PropertyGrid(DesignModel& model, QWidget* parent = nullptr);

    void showControl(int id);
    // Reads every row again (soon: several changes in a row read once).
    void refreshSoon();
    [[nodiscard]] QTableWidget* table() const { return m_table; }
    [[nodiscard]] QLineEdit* filter() const { return m_filter; }
    // "Stacklet1 › group 2 (Mail) › item 3 (Inbox)", or "" without a control.
    [[nodiscard]] QString title() const;
    // Asks for a picture file and puts it into the picture property `property` of the control shown.
    void choosePicture(const std::string& property);

signals:
    void propertiesRequested(int id);
    void titleChanged(const QString& title);

private:
    void refresh();
    void edited(QTableWidgetItem* item);
    void editedPlace(int row, const QString& text);
    void applyFilter();

    DesignModel& m_model;
    QLineEdit* m_filter{nullptr};
    QTableWidget* m_table{nullptr};
    int m_control{-1};
    SoonCall m_refresh{this, [this] { refresh(); }};
    bool m_filling{false};
};

} // namespace stacklet
