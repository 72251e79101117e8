#pragma once
// The designer's window: one control on a form area, the File, Mode and
// Control menus, and the event log.
//
// In design mode the control does not see the mouse and a double click on
// it opens its property pages; in run mode it takes the mouse and every
// MenuItemClick it raises is logged.

#include "EventLog.h"
#include "FormDocument.h"

#include "stacklet/qt/StackletWidget.h"

#include <QMainWindow>
#include <QString>

class QAction;

namespace stacklet {

enum class DesignerMode { Design, Run };

class MainWindow final : public QMainWindow {
    Q_OBJECT

public:
    // The size of a new form's control, in pixels.
    static constexpr QSize NewControlSize{120, 300};

    explicit MainWindow(QWidget* parent = nullptr);

    void newForm();
    // Opens the form file, or tells why not in a message box; false then.
    bool openForm(const QString& path);
    void setMode(DesignerMode mode);
    [[nodiscard]] DesignerMode mode() const { return m_mode; }

    [[nodiscard]] EventLog& eventLog() { return *m_log; }
    [[nodiscard]] StackletWidget& stackletWidget() { return *m_control; }
    // After every MenuItemClick, the window as an image is written to `path` (PNG).
    void setScreenshotFile(QString path) { m_screenshotFile = std::move(path); }
    // Where the control lies in the window's client area.
    [[nodiscard]] QRect controlRect() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createMenus();
    void updateTitle();
    void chooseAndOpen();
    bool save();
    bool saveAs();
    bool saveTo(const QString& path);
    // Offers to save unsaved changes; false when the user cancels.
    bool maybeSave();
    void showProperties();
    void showAbout();
    void logMenuItemClick(int menuNumber, int menuItem);
    void writeScreenshot();

    FormDocument m_document;
    StackletWidget* m_control{nullptr};
    EventLog* m_log{nullptr};
    QAction* m_designAction{nullptr};
    QAction* m_runAction{nullptr};
    DesignerMode m_mode{DesignerMode::Design};
    QString m_screenshotFile;
};

} // namespace stacklet
