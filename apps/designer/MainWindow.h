#pragma once
// The designer's window: the form's canvas in the middle, the outline of
// the selected control's groups and items, the property grid and the event
// log beside it; File, Edit, View, Mode and Help menus, and the canvas's
// context menu. The window's size and its docks' places are kept in the
// user's settings from one run to the next.
//
// In design mode the controls do not see the mouse (the canvas moves and
// sizes them); in run mode the controls take it, on a copy of the form that
// leaving run mode puts back, and every event they raise is logged.

#include "DesignModel.h"
#include "EventLog.h"
#include "FormDocument.h"

#include <QMainWindow>
#include <QString>

#include <functional>

class QAction;
class QMenu;

namespace stacklet {

class FormCanvas;
class MenuOutline;
class PropertyGrid;

enum class DesignerMode { Design, Run };

class MainWindow final : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    void newForm();
    // Opens the form file, or tells why not in a message box and on standard error; false then.
    bool openForm(const QString& path);
    void setMode(DesignerMode mode);
    // Draws the controls with the built-in colour table `name`, or with the
    // desktop's palette for "" (View › Theme); false for a name there is no table of.
    bool setColorTheme(const std::string& name);
    // Draws every control at `scale` device pixels per pixel, or at the
    // screen's for 0 (View › Scale). A scale zooms the canvas so that each of
    // the control's device pixels is one of the screen's; the screen's scale
    // brings back the zoom there was before a scale was chosen.
    void setDeviceScale(int scale);
    [[nodiscard]] DesignerMode mode() const { return m_mode; }

    [[nodiscard]] EventLog& eventLog() { return *m_log; }
    [[nodiscard]] DesignModel& model() { return *m_model; }
    // After every MenuItemClick, the window as an image is written to `path` (PNG).
    void setScreenshotFile(QString path) { m_screenshotFile = std::move(path); }
    // Writes the window as PNG to `path` now; false when it could not.
    bool writeScreenshot(const QString& path);
    // Where each control lies in the window's client area ("control-rect NAME
    // X Y W H", as shown), the selected control's headers ("header-rect NAME
    // GROUP X Y W H") and the current group's painted items ("item-rect NAME
    // ITEM X Y W H"), the centre of each visible value cell of the property
    // grid ("grid-cell PROPERTY X Y") and of the outline's and the palette's
    // buttons ("button NAME X Y"), one line each.
    [[nodiscard]] QString layoutLines() const;
    // Prints the layout lines between "layout" and "end" on standard output
    // once shown and whenever they change, and where the keys go (KeyTargetReport):
    // a script driving the window reads them.
    void setPrintLayout(bool print);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void createFileMenu();
    void createEditMenu();
    void createViewMenu();
    void createModeMenu();
    void updateTitle();
    void updateRecentMenu();
    // Puts `path` first in Open Recent.
    void rememberRecent(const QString& path);
    void chooseAndOpen();
    bool save();
    bool saveAs();
    bool saveTo(const QString& path);
    void revert();
    // Offers to save unsaved changes; false when the user cancels.
    bool maybeSave();
    // Warns before a save would drop the picture entries the open refused; false when the user cancels.
    bool confirmLosingEntries();
    void showProperties(int id);
    void showAbout();
    void copySelected();
    void paste();
    // Deletes the selected item or group, or else every selected control.
    void deleteSelection();
    void saveWindowSettings();
    void setZoom(int percent);
    // Moves `steps` along the View menu's zooms.
    void stepZoom(int steps);
    void logMenuItemClick(int id, int menuNumber, int menuItem);

    FormDocument m_document;
    FormCanvas* m_canvas{nullptr};
    DesignModel* m_model{nullptr};
    PropertyGrid* m_grid{nullptr};
    MenuOutline* m_outline{nullptr};
    QMenu* m_canvasMenu{nullptr};
    EventLog* m_log{nullptr};
    QMenu* m_recentMenu{nullptr};
    QAction* m_runAction{nullptr};
    QAction* m_stopAction{nullptr};
    QList<QAction*> m_designOnly;
    DesignerMode m_mode{DesignerMode::Design};
    QList<QAction*> m_zoomActions;
    QList<QAction*> m_themeActions;
    QList<QAction*> m_scaleActions;
    // The zoom while the controls followed the screen's scale.
    int m_zoomAtScreenScale{100};
    QString m_screenshotFile;
    std::function<void()> m_printLayout;
    QString m_printedLayout;
};

} // namespace stacklet
