/*
 * Builds the designer's window around one canvas and one model, and turns menu actions into calls
 * on them. The canvas holds the selection, so the editing commands ask it what to act on and then
 * change the model, whose undo stack also prompts the title's modified mark. Switching between
 * design and run goes through setMode, which keeps the actions, the grid, the outline and the
 * title in step. For a script driving the window, the places of its parts can be printed to
 * standard output whenever they change.
 */
#include "MainWindow.h"

#include "ControlParts.h"
#include "ErrorLine.h"
#include "FormCanvas.h"
#include "KeyTargetReport.h"
#include "MenuEditing.h"
#include "MenuOutline.h"
#include "PaletteButton.h"
#include "PropertyGrid.h"

#include "host/common/ControlForms.h"
#include "host/common/ControlView.h"
#include "host/qt/PropertyPageFrame.h"
#include "stacklet/platform/Color.h"

#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QDockWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTableWidget>
#include <QSaveFile>
#include <QSettings>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace stacklet {

namespace {

const QString AppName = QStringLiteral("Stacklet Designer");
// The clipboard's format for copied controls: a form file's text.
const QString ControlsMime = QStringLiteral("application/x-stacklet-form");
// Kept in ascending order: stepZoom moves to the neighbouring entry, and zoomShowingDevicePixels
// settles a tie for the earlier, smaller step.
constexpr std::array<int, 6> ZoomSteps{100, 150, 200, 250, 300, 400};
// View › Scale offers 1× to this; a 4× picture of a form fills no screen at 400 %.
constexpr int PreviewScales = 3;

// The zoom step nearest to one screen pixel per device pixel of `scale` on a
// screen of `ratio` device pixels per pixel (1× to 3× on a 1× screen: 100, 200 and 300 %).
int zoomShowingDevicePixels(int scale, qreal ratio)
{
    // At a ratio of 1.25, scale 2 wants 160 and gets 150, and scale 3 wants 240 and gets 250. At a
    // ratio of 2, scale 1 wants 50 and gets 100, the smallest step.
    const qreal wanted = 100.0 * scale / ratio;
    return *std::min_element(ZoomSteps.begin(), ZoomSteps.end(),
                             [wanted](int a, int b) { return std::abs(a - wanted) < std::abs(b - wanted); });
}

} // namespace

// The order follows what each part needs: the grid and the outline work on the model,
// createEditMenu takes two actions from the outline, and createViewMenu lists the docks it finds
// among the window's children.
MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent)
{
    setAcceptDrops(true);
    m_canvas = new FormCanvas;
    // The model needs the canvas to be constructed, so the canvas is made without a model and is
    // given it afterwards.
    m_model = new DesignModel(m_canvas, this);
    m_canvas->setModel(m_model);
    auto* scroll = new QScrollArea;
    scroll->setWidget(m_canvas);
    scroll->setWidgetResizable(true);
    setCentralWidget(scroll);

    m_outline = new MenuOutline(*m_model, *m_canvas);
    auto* outlineDock = new QDockWidget(tr("Outline"), this);
    // restoreState recognises docks and toolbars by their object names; after a change of name the
    // saved place no longer applies.
    outlineDock->setObjectName(QStringLiteral("outlineDock"));
    outlineDock->setWidget(m_outline);
    addDockWidget(Qt::RightDockWidgetArea, outlineDock);

    m_grid = new PropertyGrid(*m_model);
    auto* gridDock = new QDockWidget(tr("Properties"), this);
    gridDock->setObjectName(QStringLiteral("properties"));
    gridDock->setWidget(m_grid);
    addDockWidget(Qt::RightDockWidgetArea, gridDock);
    connect(m_grid, &PropertyGrid::titleChanged, gridDock, [gridDock](const QString& title) {
        gridDock->setWindowTitle(title.isEmpty() ? tr("Properties") : tr("Properties: %1").arg(title));
    });

    m_log = new EventLog;
    auto* logDock = new QDockWidget(tr("Events"), this);
    logDock->setObjectName(QStringLiteral("events"));
    logDock->setWidget(m_log);
    addDockWidget(Qt::BottomDockWidgetArea, logDock);

    connect(m_canvas, &FormCanvas::selectionChanged, m_grid, &PropertyGrid::showControl);
    connect(m_canvas, &FormCanvas::partChanged, m_grid, &PropertyGrid::refreshSoon);
    connect(m_canvas, &FormCanvas::propertiesRequested, this, &MainWindow::showProperties);
    // The grid follows the canvas's selection, so a request from a control that is not the
    // selected one is dropped rather than applied to the wrong control.
    connect(m_canvas, &FormCanvas::iconRequested, this, [this](int id) {
        if (id == m_canvas->selected() && m_mode == DesignerMode::Design)
            m_grid->choosePicture("MenuItemIcon");
    });
    connect(m_canvas, &FormCanvas::contextMenuRequested, this, [this](QPoint at) { m_canvasMenu->popup(at); });
    connect(m_grid, &PropertyGrid::propertiesRequested, this, &MainWindow::showProperties);
    connect(m_model, &DesignModel::menuItemClick, this, &MainWindow::logMenuItemClick);
    connect(&m_model->undoStack(), &QUndoStack::cleanChanged, this, [this] { updateTitle(); });

    createFileMenu();
    createEditMenu();
    createViewMenu();
    createModeMenu();
    QMenu* help = menuBar()->addMenu(tr("&Help"));
    help->addAction(tr("&About Stacklet Designer…"), this, &MainWindow::showAbout);
    help->addAction(tr("About the &Control…"), this, [this] {
        if (StackletWidget* widget = m_model->widget(m_canvas->selected()); widget && widget->control())
            widget->sharedControl()->ShowAboutBox();
    });
    resize(900, 640);
    // The grid gets the most room; the log and the outline a few lines' worth.
    resizeDocks({logDock}, {120}, Qt::Vertical);
    resizeDocks({outlineDock, gridDock}, {160, 480}, Qt::Vertical);
    resizeDocks({gridDock}, {320}, Qt::Horizontal);
    const QSettings settings;
    // Comes after the docks and the palette exist, because restoreState only places what is
    // already there. On a first start the stored values are empty, both calls turn them down, and
    // the sizes set above stand.
    restoreGeometry(settings.value(QStringLiteral("window/geometry")).toByteArray());
    restoreState(settings.value(QStringLiteral("window/state")).toByteArray());
    newForm();
}

// Writes the two keys the constructor reads; a key renamed here must be renamed there as well.
void MainWindow::saveWindowSettings()
{
    QSettings settings;
    settings.setValue(QStringLiteral("window/geometry"), saveGeometry());
    settings.setValue(QStringLiteral("window/state"), saveState());
}

// The model and the canvas are children of the window, deleted by the base classes after this body
// has run. Clearing the stack here drops the commands while the controls they refer to still
// exist.
MainWindow::~MainWindow()
{
    // The undo commands refer to the model's controls, which live on the canvas.
    m_model->undoStack().clear();
}

void MainWindow::createEditMenu()
{
    QMenu* edit = menuBar()->addMenu(tr("&Edit"));
    // Actions made by the undo stack follow canUndo and canRedo by themselves, which setMode has
    // to override during a run.
    QAction* undo = m_model->undoStack().createUndoAction(this, tr("&Undo"));
    undo->setShortcut(QKeySequence::Undo);
    QAction* redo = m_model->undoStack().createRedoAction(this, tr("&Redo"));
    redo->setShortcut(QKeySequence::Redo);
    edit->addAction(undo);
    edit->addAction(redo);
    edit->addSeparator();
    QAction* add = edit->addAction(tr("&Add Stacklet"), QKeySequence(Qt::CTRL | Qt::Key_I), this, [this] {
        m_canvas->select(m_model->addControl(m_canvas->nextPlace()));
    });
    QAction* cut = edit->addAction(tr("Cu&t"), QKeySequence::Cut, this, [this] {
        // Copied first, since the records are read from the model and are gone once the controls
        // are removed.
        copySelected();
        m_model->removeControls(m_canvas->selection());
    });
    QAction* copy = edit->addAction(tr("&Copy"), QKeySequence::Copy, this, &MainWindow::copySelected);
    QAction* pasteAction = edit->addAction(tr("&Paste"), QKeySequence::Paste, this, &MainWindow::paste);
    QAction* remove = edit->addAction(tr("&Delete"), QKeySequence::Delete, this, &MainWindow::deleteSelection);
    edit->addSeparator();
    QAction* addGroup = m_outline->addGroupAction();
    addGroup->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    QAction* addItem = m_outline->addItemAction();
    addItem->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_I));
    edit->addAction(addGroup);
    edit->addAction(addItem);
    QAction* caption = edit->addAction(tr("Edit Ca&ption"), QKeySequence(Qt::Key_F2), this, [this] { m_canvas->editCaption(); });
    QAction* icon = edit->addAction(tr("Item &Icon…"), this, [this] {
        // The icon belongs to a menu item, so with a group or the control itself as the current
        // part nothing happens.
        if (m_canvas->part() == CanvasPart::Item)
            m_grid->choosePicture("MenuItemIcon");
    });
    edit->addSeparator();
    QAction* front = edit->addAction(tr("Bring to &Front"), QKeySequence(Qt::CTRL | Qt::Key_BracketRight), this,
                                     [this] { m_model->restack(m_canvas->selected(), true); });
    QAction* back = edit->addAction(tr("Send to &Back"), QKeySequence(Qt::CTRL | Qt::Key_BracketLeft), this,
                                    [this] { m_model->restack(m_canvas->selected(), false); });
    QAction* properties = edit->addAction(tr("P&roperties…"), QKeySequence(Qt::Key_F4), this,
                                          [this] { showProperties(m_canvas->selected()); });
    // setMode counts on undo and redo being entries 0 and 1; put new actions after them.
    m_designOnly = {undo, redo, add, cut, copy, pasteAction, remove, caption, icon, front, back, properties};

    m_canvasMenu = new QMenu(this);
    m_canvasMenu->setObjectName(QStringLiteral("canvasMenu"));
    // The same action objects as in the Edit menu, so disabling them for a run covers both menus.
    m_canvasMenu->addActions({cut, copy, pasteAction, remove});
    m_canvasMenu->addSeparator();
    m_canvasMenu->addActions({caption, icon});
    m_canvasMenu->addSeparator();
    m_canvasMenu->addActions({front, back, properties});

    QToolBar* palette = addToolBar(tr("Palette"));
    palette->setObjectName(QStringLiteral("palette"));
    palette->addWidget(new PaletteButton(add));
}

// With one control selected, deletes the part the canvas is on, which may be an item or a group of
// its menu. With several selected the part is ignored and the controls themselves go.
void MainWindow::deleteSelection()
{
    const int id = m_canvas->selected();
    if (m_canvas->selection().size() == 1 && m_canvas->part() != CanvasPart::Control) {
        const MenuCursor cursor = m_model->cursor(id);
        if (m_canvas->part() == CanvasPart::Item) {
            if (deleteItem(*m_model, id, cursor.group, cursor.item)) {
                // The cursor is read again because the deletion may have moved it. Numbers start
                // at 1 and 0 stands for none: a cursor at group 2, item 0 has no item to select,
                // so group 2 is selected.
                const MenuCursor after = m_model->cursor(id);
                after.item > 0 ? m_canvas->selectItem(after.group, after.item) : m_canvas->selectGroup(after.group);
            }
        } else if (deleteGroup(*m_model, id, cursor.group)) {
            // The same rule one level up: without a group left under the cursor, the selection
            // falls back to the control.
            const int32_t after = m_model->cursor(id).group;
            after > 0 ? m_canvas->selectGroup(after) : m_canvas->selectControlItself();
        }
        // Also reached when deleteItem or deleteGroup returned false, so that a part that was not
        // deleted does not cost the user the whole control.
        return;
    }
    m_model->removeControls(m_canvas->selection());
}

void MainWindow::createViewMenu()
{
    QMenu* view = menuBar()->addMenu(tr("&View"));
    auto* zooms = new QActionGroup(this);
    for (int percent : ZoomSteps) {
        QAction* action = view->addAction(tr("Zoom %1%").arg(percent), this, [this, percent] { setZoom(percent); });
        action->setCheckable(true);
        // The value setZoom compares with the canvas's zoom to find the action to tick.
        action->setData(percent);
        zooms->addAction(action);
        m_zoomActions.append(action);
    }
    view->addAction(tr("Zoom &In"), QKeySequence::ZoomIn, this, [this] { stepZoom(1); });
    view->addAction(tr("Zoom &Out"), QKeySequence::ZoomOut, this, [this] { stepZoom(-1); });
    // Must follow the loop, because setZoom can only tick actions that are already in
    // m_zoomActions.
    setZoom(FormCanvas::MinZoom);
    view->addSeparator();
    // The desktop's own colours or one of the built-in tables, for every control.
    QMenu* themes = view->addMenu(tr("&Theme"));
    auto* themeGroup = new QActionGroup(this);
    auto addTheme = [&](const QString& text, const QString& name) {
        QAction* action = themes->addAction(text, this, [this, name] { setColorTheme(name.toStdString()); });
        action->setCheckable(true);
        action->setData(name);
        themeGroup->addAction(action);
        m_themeActions.append(action);
    };
    addTheme(tr("&Desktop"), QString());
    for (const std::string_view name : themeNames()) {
        // A string_view need not end in a null character, so its length is passed along.
        const QString table = QString::fromUtf8(name.data(), qsizetype(name.size()));
        addTheme(table, table);
    }
    // Goes through the same path as a click, which leaves the tick on the Desktop entry added
    // first.
    setColorTheme({});
    // The screen's own scale or another screen's, for every control.
    QMenu* scales = view->addMenu(tr("S&cale"));
    auto* scaleGroup = new QActionGroup(this);
    // Scale 0 stands for the screen's own scale, so the entries are Screen, 1×, 2× and 3×, with
    // Screen ticked at the start.
    for (int scale = 0; scale <= PreviewScales; ++scale) {
        const QString text = scale == 0 ? tr("&Screen") : tr("&%1×").arg(scale);
        QAction* action = scales->addAction(text, this, [this, scale] { setDeviceScale(scale); });
        action->setCheckable(true);
        action->setData(scale);
        action->setChecked(scale == 0);
        scaleGroup->addAction(action);
        m_scaleActions.append(action);
    }
    view->addSeparator();
    for (QDockWidget* dock : findChildren<QDockWidget*>())
        view->addAction(dock->toggleViewAction());
}

void MainWindow::createModeMenu()
{
    QMenu* mode = menuBar()->addMenu(tr("&Mode"));
    m_runAction = mode->addAction(tr("&Run"), QKeySequence(Qt::Key_F5), this, [this] { setMode(DesignerMode::Run); });
    m_stopAction = mode->addAction(tr("&Stop"), QKeySequence(Qt::SHIFT | Qt::Key_F5), this,
                                   [this] { setMode(DesignerMode::Design); });
    // Set by hand, because the window starts in design mode and setMode returns early when asked
    // for the mode it is already in.
    m_stopAction->setEnabled(false);
}

// The model decides whether the name is accepted; if not, the ticks are left alone and the caller
// gets false. Setting the ticks here keeps the menu right for calls that do not come from it.
bool MainWindow::setColorTheme(const std::string& name)
{
    if (!m_model->setColorTheme(name))
        return false;
    for (QAction* action : m_themeActions)
        action->setChecked(action->data().toString().toStdString() == name);
    return true;
}

// Zooms to suit a previewed scale and brings the user's own zoom back afterwards. On a 1× screen
// at 150 %, choosing 2× stores 150 and goes to 200 %, choosing 3× goes to 300 % without storing
// anything, and choosing Screen returns to 150 %.
void MainWindow::setDeviceScale(int scale)
{
    // Read before the model changes: the stored zoom may only be taken on leaving the screen's
    // scale, or a step from 2× to 3× would overwrite it with a preview's zoom.
    const bool wasAtScreenScale = m_model->deviceScale() == 0;
    if (wasAtScreenScale && scale != 0)
        m_zoomAtScreenScale = m_canvas->zoom();
    m_model->setDeviceScale(scale);
    for (QAction* action : m_scaleActions)
        action->setChecked(action->data().toInt() == scale);
    if (scale != 0)
        setZoom(zoomShowingDevicePixels(scale, devicePixelRatioF()));
    else if (!wasAtScreenScale)
        setZoom(m_zoomAtScreenScale);
}

void MainWindow::setMode(DesignerMode mode)
{
    // Keeps enterRun and leaveRun in pairs: asking for a run twice enters it once.
    if (mode == m_mode)
        return;
    m_mode = mode;
    const bool designing = mode == DesignerMode::Design;
    if (designing)
        m_model->leaveRun();
    else
        m_model->enterRun();
    m_canvas->setDesigning(designing);
    for (QAction* action : m_designOnly)
        action->setEnabled(designing);
    // The loop above has just enabled undo and redo with the rest, even if the stack has nothing
    // to offer them.
    if (designing) {
        // The actions' own enabled state follows the stack again.
        m_designOnly[0]->setEnabled(m_model->undoStack().canUndo());
        m_designOnly[1]->setEnabled(m_model->undoStack().canRedo());
    }
    m_grid->setEnabled(designing);
    m_outline->setEnabled(designing);
    m_runAction->setEnabled(designing);
    m_stopAction->setEnabled(!designing);
    m_grid->refreshSoon();
    updateTitle();
}

void MainWindow::updateTitle()
{
    const QString mode = m_mode == DesignerMode::Design ? tr("design") : tr("run");
    // Qt shows [*] as an asterisk while the window is marked modified, as in "menu.json* (design)
    // - Stacklet Designer". The three values go into one arg call, so a file name containing %2 is
    // not taken for a placeholder.
    setWindowTitle(QStringLiteral("%1[*] (%2) - %3").arg(QString::fromStdString(m_document.displayName()), mode, AppName));
    setWindowModified(m_model->modified());
}

// Runs the property pages modally on the live control and records their changes as undo steps. An
// id without a control, or a call during a run, is ignored.
void MainWindow::showProperties(int id)
{
    StackletWidget* widget = m_model->widget(id);
    if (!widget || !widget->control() || m_mode != DesignerMode::Design)
        return;
    PropertyPageFrame frame(widget->sharedControl(), this);
    frame.setWindowTitle(tr("%1 Properties").arg(QString::fromStdString(m_model->name(id))));
    // Beside the control, so that what Apply did stays in sight.
    frame.adjustSize();
    const QRect shown = m_canvas->toView(widget->geometry());
    const QRect control(m_canvas->mapToGlobal(shown.topLeft()), shown.size());
    const QRect screen = widget->screen() ? widget->screen()->availableGeometry() : QRect();
    // 16 pixels to the right of the control if the frame fits, else to its left. With a screen of
    // 0 to 1919, a control from 1200 to 1599 and a frame 400 wide, 1615 + 400 passes the edge, so
    // x becomes 1200 - 16 - 400 = 784; it never goes below the screen's left edge.
    QPoint place(control.right() + 16, control.top());
    if (!screen.isEmpty() && place.x() + frame.width() > screen.right())
        place.setX(std::max(screen.left(), control.left() - 16 - frame.width()));
    frame.move(place);
    // Where the next undo step starts. commit moves it on, so two Applies give two steps that each
    // hold their own change, and the commit after exec takes in what changed since the last one.
    ControlState before = m_model->state(id);
    // Each Apply is its own undoable change, on the canvas at once.
    auto commit = [this, id, &before] {
        m_model->commitChangeSince(id, before, tr("Property pages"));
        before = m_model->state(id);
        m_grid->refreshSoon();
    };
    connect(frame.applyButton(), &QPushButton::clicked, this, commit);
    // A range message means the control kept its value: the pages show that
    // value once the Apply in progress has finished putting the others.
    connect(widget, &StackletWidget::messageShown, &frame, &PropertyPageFrame::reload, Qt::QueuedConnection);
    frame.exec();
    commit();
}

void MainWindow::copySelected()
{
    Form copied;
    for (int id : m_canvas->selection())
        if (m_model->indexOf(id) >= 0)
            copied.controls.push_back(m_model->record(id));
    // Returning here leaves the clipboard's present contents alone when there is nothing to copy.
    if (copied.controls.empty())
        return;
    auto* data = new QMimeData;
    const std::string text = formatForm(copied);
    // The same text in two formats: paste accepts only the designer's own, and the plain text is
    // for other programs.
    data->setData(ControlsMime, QByteArray::fromStdString(text));
    data->setText(QString::fromStdString(text));
    // The clipboard takes ownership of the data object, so it is not deleted here.
    QApplication::clipboard()->setMimeData(data);
}

// Does nothing when the clipboard lacks the designer's format, its text cannot be parsed, or it
// holds no controls.
void MainWindow::paste()
{
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (!data || !data->hasFormat(ControlsMime))
        return;
    Result<Form> form = parseForm(data->data(ControlsMime).toStdString(), "the clipboard");
    if (!form || form.value().controls.empty())
        return;
    const std::vector<FormControlRecord>& records = form.value().controls;
    // The first lands where the next control goes; the others keep their distance to it.
    const auto placeOf = [](const FormControlRecord& record) {
        // A record without a stored position counts as being at 0, 0.
        int32_t left = 0;
        int32_t top = 0;
        if (const Variant* stored = record.properties.find(LeftKey))
            (void)toLong(*stored, left);
        if (const Variant* stored = record.properties.find(TopKey))
            (void)toLong(*stored, top);
        return QPoint(left, top);
    };
    // With records at (100, 40) and (160, 90) and the next place at (16, 16), the shift is (-84,
    // -24) and they land at (16, 16) and (76, 66).
    const QPoint shift = m_canvas->nextPlace() - placeOf(records.front());
    std::vector<int> pasted;
    // The macro makes one Undo take back the whole paste. endMacro below must stay under the same
    // condition, or the stack would be left with an open macro.
    if (records.size() > 1)
        m_model->undoStack().beginMacro(tr("Paste %n controls", nullptr, int(records.size())));
    for (const FormControlRecord& record : records) {
        const QPoint at = placeOf(record) + shift;
        // A record to the left of the first can end up negative: with the shift above, one at (50,
        // 40) would come to (-34, 16) and is put at (0, 16). A control the model turns down gives
        // a negative id and is left out of the new selection.
        if (const int id = m_model->paste(record, {std::max(0, at.x()), std::max(0, at.y())}); id >= 0)
            pasted.push_back(id);
    }
    if (records.size() > 1)
        m_model->undoStack().endMacro();
    m_canvas->setSelection(pasted);
}

void MainWindow::setZoom(int percent)
{
    m_canvas->setZoom(percent);
    // Compared with the zoom the canvas reports rather than with `percent`, so the tick shows what
    // is really in effect.
    for (QAction* action : m_zoomActions)
        action->setChecked(action->data().toInt() == m_canvas->zoom());
}

void MainWindow::stepZoom(int steps)
{
    const auto at = std::find(ZoomSteps.begin(), ZoomSteps.end(), m_canvas->zoom());
    // Clamped at both ends: zooming out at 100 gives index -1, which becomes 0, and the zoom stays
    // at 100.
    const auto index = std::clamp(int(at - ZoomSteps.begin()) + steps, 0, int(ZoomSteps.size()) - 1);
    setZoom(ZoomSteps[size_t(index)]);
}

void MainWindow::showAbout()
{
    QMessageBox::about(this, tr("About %1").arg(AppName),
                       tr("<p><b>%1</b> %2</p><p>Designs side menus with the StackletLib control and tries them "
                          "out.</p><p>See the <a href=\"file://%3/README.md\">README</a> for the documentation.</p>")
                           .arg(AppName, QStringLiteral(STACKLET_VERSION), QStringLiteral(STACKLET_SOURCE_DIR)));
}

// Gives positions in this window's coordinates, one line per thing. Rectangles are written as
// left, top, width and height, while grid cells and buttons get only their centre, the point to
// click. Headers and items are listed for the selected control alone.
QString MainWindow::layoutLines() const
{
    QString lines;
    for (int i = 0; i < m_model->count(); ++i) {
        const int id = m_model->idAt(i);
        const QRect shown = m_canvas->toView(m_model->geometry(id));
        const QPoint at = m_canvas->mapTo(this, shown.topLeft());
        lines += QStringLiteral("control-rect %1 %2 %3 %4 %5\n")
                     .arg(QString::fromStdString(m_model->name(id)))
                     .arg(at.x())
                     .arg(at.y())
                     .arg(shown.width())
                     .arg(shown.height());
    }
    if (const StackletWidget* widget = m_model->widget(m_canvas->selected()); widget && widget->control()) {
        Stacklet& control = *widget->control();
        const QString name = QString::fromStdString(m_model->name(m_canvas->selected()));
        // Two steps are needed: controlToView takes the rectangle from the control to the canvas,
        // and mapTo takes it on to the window.
        auto part = [&](const char* kind, int number, const QRect& local) {
            const QRect shown = m_canvas->controlToView(m_canvas->selected(), local);
            const QPoint at = m_canvas->mapTo(this, shown.topLeft());
            lines += QStringLiteral("%1 %2 %3 %4 %5 %6 %7\n")
                         .arg(QLatin1String(kind), name)
                         .arg(number)
                         .arg(at.x())
                         .arg(at.y())
                         .arg(shown.width())
                         .arg(shown.height());
        };
        // Groups and items are numbered from 1, and one without an area at present gets no line.
        for (int32_t group = 1; group <= view::groupCount(control); ++group)
            if (const std::optional<QRect> header = headerArea(control, group))
                part("header-rect", group, *header);
        for (int32_t item = 1; item <= view::itemCount(control); ++item)
            if (const std::optional<QRect> area = itemArea(control, item))
                part("item-rect", item, *area);
    }
    const QTableWidget* table = m_grid->table();
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem* value = table->item(row, 1);
        // A hidden row, or one without a value item, gets an empty rectangle and is skipped below,
        // as is a row whose centre is scrolled out of the viewport, where a click would not reach
        // it.
        const QRect cell = value && !table->isRowHidden(row) ? table->visualItemRect(value) : QRect();
        if (cell.isEmpty() || !table->viewport()->rect().contains(cell.center()))
            continue;
        const QPoint at = table->viewport()->mapTo(this, cell.center());
        lines += QStringLiteral("grid-cell %1 %2 %3\n").arg(table->item(row, 0)->text()).arg(at.x()).arg(at.y());
    }
    for (const QToolButton* button : findChildren<QToolButton*>()) {
        const QAction* action = button->defaultAction();
        // The default action's name goes before the button's own; a button with neither has
        // nothing to be found by and is left out.
        const QString name = action && !action->objectName().isEmpty() ? action->objectName() : button->objectName();
        if (name.isEmpty() || !button->isVisible())
            continue;
        const QPoint at = button->mapTo(this, button->rect().center());
        lines += QStringLiteral("button %1 %2 %3\n").arg(name).arg(at.x()).arg(at.y());
    }
    return lines;
}

void MainWindow::setPrintLayout(bool print)
{
    // Printing can be switched on but not off again: false leaves everything as it is.
    if (!print)
        return;
    // Soon after anything that may move a control or a row, and only when something moved.
    auto printSoon = [this] {
        // Waits for the event loop so that the current change is finished before anything is
        // measured. Several signals in a row start several timers, but the first to run stores the
        // text and the others find it equal and print nothing.
        QTimer::singleShot(0, this, [this] {
            const QString lines = layoutLines();
            if (lines == m_printedLayout)
                return;
            m_printedLayout = lines;
            // Each line in the text brings its own line break, so "end" stands alone and marks
            // where the block stops.
            std::printf("layout\n%send\n", qPrintable(lines));
            // Output to a pipe is buffered in full, and without the flush a waiting script would
            // not get the block in time.
            std::fflush(stdout);
        });
    };
    connect(m_model, &DesignModel::controlsChanged, this, printSoon);
    connect(m_model, &DesignModel::controlChanged, this, printSoon);
    connect(m_canvas, &FormCanvas::selectionChanged, this, printSoon);
    connect(m_canvas, &FormCanvas::partChanged, this, printSoon);
    connect(m_model, &DesignModel::controlPropertyChanged, this, printSoon);
    connect(&m_model->undoStack(), &QUndoStack::indexChanged, this, printSoon);
    // Kept for showEvent and resizeEvent, which are handlers and not signals it could be connected
    // to.
    m_printLayout = printSoon;
    printSoon();
    new KeyTargetReport(*m_grid->table(), this);
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Unset until setPrintLayout is called with true. Buttons are listed only while visible, so a
    // layout taken before the window is shown lacks them and is followed here by a fuller one.
    if (m_printLayout)
        m_printLayout();
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // Runs after the base class has handled the new size, and still prints nothing if the listed
    // places are unchanged.
    if (m_printLayout)
        m_printLayout();
}

void MainWindow::logMenuItemClick(int id, int menuNumber, int menuItem)
{
    m_log->addLine(QStringLiteral("%1 MenuItemClick MenuNumber=%2 MenuItem=%3")
                       .arg(QString::fromStdString(m_model->name(id)))
                       .arg(menuNumber)
                       .arg(menuItem));
    // Each click writes the same file again, so it shows the state after the latest one.
    if (!m_screenshotFile.isEmpty())
        // Once the click is over: the control finishes its release after the event.
        QTimer::singleShot(0, this, [this] { writeScreenshot(m_screenshotFile); });
}

bool MainWindow::writeScreenshot(const QString& path)
{
    // Written whole or not at all: a reader never sees half a file.
    QSaveFile file(path);
    // QSaveFile puts the finished file in place only on commit. If opening or encoding fails,
    // commit is not reached and an earlier screenshot at `path` stays as it was.
    if (file.open(QIODevice::WriteOnly) && grab().save(&file, "PNG") && file.commit())
        return true;
    printError(("cannot write the screenshot " + path + ": " + file.errorString()).toStdString());
    return false;
}

} // namespace stacklet
