// The File menu of the designer's window: new, open (also by dropping a
// file), recent forms, save, save as, revert, and the prompts that keep
// unsaved or unreadable work from being lost.

#include "MainWindow.h"

#include "ErrorLine.h"
#include "FormCanvas.h"
#include "RecentFiles.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFileDialog>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QTimer>

#include <new>


namespace stacklet {

namespace {

const QString AppName = QStringLiteral("Stacklet Designer");
const QString FormFilter = QStringLiteral("Stacklet forms (*.json);;All files (*)");

// Gives the path when the drag holds exactly one URL and it is a local file that exists. Anything
// else gives an empty string: no data, plain text, two files at once, a web address or a folder.
// The drag's entry and the drop both ask here, so the two cannot disagree on what is taken.
QString droppedForm(const QMimeData* data)
{
    if (!data || !data->hasUrls() || data->urls().size() != 1 || !data->urls().front().isLocalFile())
        return {};
    const QString path = data->urls().front().toLocalFile();
    return QFileInfo(path).isFile() ? path : QString();
}

} // namespace

void MainWindow::createFileMenu()
{
    QMenu* file = menuBar()->addMenu(tr("&File"));
    file->addAction(tr("&New"), QKeySequence::New, this, [this] {
        if (maybeSave())
            newForm();
    });
    file->addAction(tr("&Open…"), QKeySequence::Open, this, [this] { chooseAndOpen(); });
    m_recentMenu = file->addMenu(tr("Open &Recent"));
    // Another window may have opened or saved a form meanwhile.
    connect(m_recentMenu, &QMenu::aboutToShow, this, &MainWindow::updateRecentMenu);
    // Filled once right away too, so the menu has its entries, or the disabled placeholder, before
    // it is first shown.
    updateRecentMenu();
    file->addAction(tr("&Save"), QKeySequence::Save, this, [this] { save(); });
    file->addAction(tr("Save &As…"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), this, [this] { saveAs(); });
    file->addAction(tr("Re&vert"), this, &MainWindow::revert);
    file->addSeparator();
    // Through close(), so that closeEvent asks about unsaved changes and stores the window's
    // settings.
    file->addAction(tr("&Quit"), QKeySequence::Quit, this, &QWidget::close);
}

void MainWindow::updateRecentMenu()
{
    m_recentMenu->clear();
    // A menu takes & as the mark of a shortcut letter, so "a&b.json" is added as "a&&b.json" to be
    // shown as it is; the action itself keeps the unchanged path for opening.
    const QStringList paths = RecentFiles::list();
    for (const QString& path : paths)
        m_recentMenu->addAction(QString(path).replace(QLatin1Char('&'), QStringLiteral("&&")), this, [this, path] {
            // Only a failed open goes on to the check below; a cancelled prompt leaves the list
            // alone.
            if (!maybeSave() || openForm(path))
                return;
            // Gone since: the list stops offering it; a file that is there but
            // unreadable stays, to be tried again once mended.
            if (!QFileInfo::exists(path)) {
                RecentFiles::remove(path);
                updateRecentMenu();
            }
        });
    if (paths.isEmpty())
        m_recentMenu->addAction(tr("(No recent forms)"))->setEnabled(false);
}

void MainWindow::rememberRecent(const QString& path)
{
    RecentFiles::add(path);
    updateRecentMenu();
}

// Drops the present form without asking, so a caller must go through maybeSave first, as the New
// action does.
void MainWindow::newForm()
{
    // Comes before the load: leaving run mode puts back the form as it was before the run, which
    // would otherwise replace the empty one.
    setMode(DesignerMode::Design);
    m_document.reset();
    (void)m_model->load({}, m_document.folder());
    m_canvas->select(-1);
    updateTitle();
}

// Reads the file before touching the model, so a file that cannot be read leaves the controls and
// the mode as they were. Once the form is loaded the result is true even if some entries were bad;
// those are only reported. Unsaved changes are not asked about here: the callers in the File menu
// and the drop do that first.
bool MainWindow::openForm(const QString& path)
{
    Result<std::vector<FormControlRecord>> records = m_document.open(path.toStdString());
    if (!records) {
        printError(records.error());
        QMessageBox::critical(this, AppName,
                              tr("Could not open %1.\n\n%2").arg(path, QString::fromStdString(records.error())));
        return false;
    }
    setMode(DesignerMode::Design);
    Status loaded;
    try {
        loaded = m_model->load(records.value(), m_document.folder());
    } catch (const std::bad_alloc&) {
        // What memory was left would not hold the form: show none of it rather than part.
        m_document.reset();
        (void)m_model->load({}, {});
        m_canvas->select(-1);
        updateTitle();
        const std::string refused = path.toStdString() + ": the form does not fit in the memory there is";
        printError(refused);
        QMessageBox::critical(this, AppName, tr("Could not open %1.\n\n%2").arg(path, QString::fromStdString(refused)));
        // Unlike a failed read, this leaves an empty form in place of the one shown before, and
        // the path is not put among the recent forms.
        return false;
    }
    m_canvas->select(m_model->count() > 0 ? m_model->idAt(0) : -1);
    rememberRecent(path);
    updateTitle();
    // Two lists, because they differ at the next save: what is in problems could not be read,
    // while the controls in kept are written again though not shown. Each line goes to standard
    // error, and each list gets a message box only if it has lines.
    QStringList problems;
    for (const std::string& lost : m_document.lostEntries())
        problems << QString::fromStdString(lost);
    if (!loaded)
        problems << QString::fromStdString(loaded.error());
    QStringList kept;
    for (const std::string& note : m_document.keptControls())
        kept << QString::fromStdString(note);
    for (const QString& line : problems + kept)
        printError(line.toStdString());
    if (!problems.isEmpty())
        QMessageBox::warning(this, AppName,
                             tr("%1 was opened, but these entries could not be read:\n\n%2")
                                 .arg(path, problems.join(QLatin1Char('\n'))));
    if (!kept.isEmpty())
        QMessageBox::information(this, AppName,
                                 tr("%1 was opened. These controls are kept and saved with the form, but not shown:\n\n%2")
                                     .arg(path, kept.join(QLatin1Char('\n'))));
    return true;
}

void MainWindow::chooseAndOpen()
{
    // Asked before the file dialog, so a form saved here stays saved even if the dialog is then
    // cancelled.
    if (!maybeSave())
        return;
    const QString path = QFileDialog::getOpenFileName(this, tr("Open Form"), QString(), FormFilter);
    if (!path.isEmpty())
        openForm(path);
}

// Reads the form's own file again. It does nothing for a form that has no file yet or has no
// changes. It asks its own question instead of calling maybeSave, whose Save would overwrite the
// very file to go back to.
void MainWindow::revert()
{
    if (m_document.path().empty() || !m_model->modified())
        return;
    const auto answer = QMessageBox::question(this, AppName,
                                              tr("Discard the changes to %1?").arg(QString::fromStdString(m_document.displayName())));
    if (answer == QMessageBox::Yes)
        openForm(QString::fromStdString(m_document.path()));
}

// The result tells maybeSave whether the form is on disk: it is false as well when the file dialog
// for a form without a path is cancelled.
bool MainWindow::save()
{
    if (m_document.path().empty())
        return saveAs();
    return saveTo(QString::fromStdString(m_document.path()));
}

bool MainWindow::saveAs()
{
    const QString path = QFileDialog::getSaveFileName(this, tr("Save Form As"), QString(), FormFilter);
    return !path.isEmpty() && saveTo(QString::fromStdString(withFormExtension(path.toStdString())));
}

bool MainWindow::confirmLosingEntries()
{
    if (m_document.lostEntries().empty())
        return true;
    // Whatever closes the box other than its Save button counts as a cancel.
    return QMessageBox::warning(this, AppName,
                                tr("When %1 was opened, %n picture entries could not be read. Saving writes the "
                                   "form without them. Save anyway?",
                                   nullptr, int(m_document.lostEntries().size()))
                                    .arg(QString::fromStdString(m_document.displayName())),
                                QMessageBox::Save | QMessageBox::Cancel) == QMessageBox::Save;
}

// The end of both save and saveAs. The model is marked as saved only after the file was written,
// so after a failed write the changes still count as unsaved and the next prompt offers them
// again.
bool MainWindow::saveTo(const QString& path)
{
    // A run works on a copy of the form that may have changed meanwhile; back in design mode,
    // records() gives the form as designed.
    if (m_mode != DesignerMode::Design)
        setMode(DesignerMode::Design);
    // Only writing over the form's own file can lose the entries that were not read. Saved under
    // another name, the first file still has them, so nothing is asked. The paths are compared as
    // text.
    if (path.toStdString() == m_document.path() && !confirmLosingEntries())
        return false;
    const Status saved = m_document.save(m_model->records(), path.toStdString());
    if (!saved) {
        QMessageBox::critical(this, AppName,
                              tr("Could not save %1.\n\n%2").arg(path, QString::fromStdString(saved.error())));
        return false;
    }
    m_model->markSaved();
    rememberRecent(path);
    updateTitle();
    return true;
}

bool MainWindow::maybeSave()
{
    if (!m_model->modified())
        return true;
    const auto answer = QMessageBox::question(
        this, AppName, tr("The form %1 has changed. Save it?").arg(QString::fromStdString(m_document.displayName())),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    // A save that fails or is cancelled gives false too, so the caller stops and the changes stay
    // in the window.
    if (answer == QMessageBox::Save)
        return save();
    return answer == QMessageBox::Discard;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!maybeSave()) {
        // An ignored close event keeps the window open.
        event->ignore();
        return;
    }
    saveWindowSettings();
    event->accept();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    // Qt delivers a drop only where the drag was accepted, so this decides whether dropEvent is
    // called.
    if (!droppedForm(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event)
{
    // Taken out of the event now, as its data is no longer there when the timer below fires.
    const QString path = droppedForm(event->mimeData());
    if (path.isEmpty())
        return;
    event->acceptProposedAction();
    // After the drop: the prompts below run event loops of their own.
    QTimer::singleShot(0, this, [this, path] {
        if (maybeSave())
            openForm(path);
    });
}

} // namespace stacklet
