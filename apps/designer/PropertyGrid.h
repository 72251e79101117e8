#pragma once
// The selected control's properties, one row each: its name on the form,
// then every property of the control's interface in its table's order.
// A value typed in is put through the control's late-bound interface, as
// code would put it (the same conversions; the control reports its own range
// messages); a refused put is told in a message box. A picture is chosen
// from a file. The rows are read again whenever the control changes.

#include "DesignModel.h"

#include <QWidget>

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

signals:
    void propertiesRequested(int id);

private:
    void refresh();
    void edited(QTableWidgetItem* item);
    void choosePicture(const std::string& property);

    DesignModel& m_model;
    QTableWidget* m_table{nullptr};
    int m_control{-1};
    bool m_refreshPending{false};
    bool m_filling{false};
};

} // namespace stacklet
