#include "MainWindow.h"

#include "host/common/ControlForms.h"
#include "host/qt/PropertyPageFrame.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QDockWidget>
#include <QFileDialog>
#include <QGridLayout>
#include <QMenuBar>
#include <QMessageBox>
#include <QSaveFile>
#include <QTimer>

#include <cstdio>

namespace stacklet {

namespace {

const QString AppName = QStringLiteral("Stacklet Designer");
const QString FormFilter = QStringLiteral("Stacklet forms (*.json);;All files (*)");

bool isMouseEvent(QEvent::Type type)
{
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease || type == QEvent::MouseMove ||
           type == QEvent::MouseButtonDblClick;
}

} // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent)
{
    // The form: the control at its own size in the top-left corner; the
    // window never gets too small to show all of it.
    auto* form = new QWidget;
    auto* layout = new QGridLayout(form);
    m_control = new StackletWidget(form);
    m_control->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    layout->addWidget(m_control, 0, 0, Qt::AlignLeft | Qt::AlignTop);
    layout->setContentsMargins(12, 12, 12, 12);
    setCentralWidget(form);
    m_control->installEventFilter(this);

    m_log = new EventLog;
    auto* dock = new QDockWidget(tr("Events"), this);
    dock->setObjectName(QStringLiteral("events"));
    dock->setWidget(m_log);
    addDockWidget(Qt::BottomDockWidgetArea, dock);

    connect(m_control, &StackletWidget::menuItemClicked, this, &MainWindow::logMenuItemClick);
    connect(m_control, &StackletWidget::controlPropertyChanged, this, [this] {
        m_document.setModified(true);
        updateTitle();
    });

    createMenus();
    // Room for the event lines beside a narrow control; a taller form makes the window taller.
    resize(480, 560);
    newForm();
}

void MainWindow::createMenus()
{
    QMenu* file = menuBar()->addMenu(tr("&File"));
    file->addAction(tr("&New"), QKeySequence::New, this, [this] {
        if (maybeSave())
            newForm();
    });
    file->addAction(tr("&Open…"), QKeySequence::Open, this, [this] { chooseAndOpen(); });
    file->addAction(tr("&Save"), QKeySequence::Save, this, [this] { save(); });
    file->addAction(tr("Save &As…"), QKeySequence::SaveAs, this, [this] { saveAs(); });
    file->addSeparator();
    file->addAction(tr("&Quit"), QKeySequence::Quit, this, &QWidget::close);

    QMenu* mode = menuBar()->addMenu(tr("&Mode"));
    auto* modes = new QActionGroup(this);
    m_designAction = mode->addAction(tr("&Design"), this, [this] { setMode(DesignerMode::Design); });
    m_runAction = mode->addAction(tr("&Run"), this, [this] { setMode(DesignerMode::Run); });
    for (QAction* action : {m_designAction, m_runAction}) {
        action->setCheckable(true);
        modes->addAction(action);
    }
    m_designAction->setChecked(true);

    QMenu* control = menuBar()->addMenu(tr("&Control"));
    control->addAction(tr("&Properties…"), this, [this] { showProperties(); });
    control->addAction(tr("&About…"), this, [this] { showAbout(); });
}

void MainWindow::newForm()
{
    m_document.reset();
    m_control->setBaseAddress(m_document.folder());
    if (Status created = m_control->newControl(NewControlSize); !created)
        QMessageBox::critical(this, AppName,
                              tr("Could not create the control.\n\n%1").arg(QString::fromStdString(created.error())));
    // Initialising the control reported its properties as changed; the form is new all the same.
    m_document.setModified(false);
    updateTitle();
}

bool MainWindow::openForm(const QString& path)
{
    Result<FormControlRecord> record = m_document.open(path.toStdString());
    if (!record) {
        QMessageBox::critical(this, AppName,
                              tr("Could not open %1.\n\n%2").arg(path, QString::fromStdString(record.error())));
        return false;
    }
    // Set before reading: the control starts its downloads while it reads.
    m_control->setBaseAddress(m_document.folder());
    if (Status loaded = m_control->loadControl(record.value()); !loaded) {
        QMessageBox::critical(this, AppName,
                              tr("Could not open %1.\n\n%2").arg(path, QString::fromStdString(loaded.error())));
        return false;
    }
    m_document.setModified(false);
    updateTitle();
    return true;
}

void MainWindow::chooseAndOpen()
{
    if (!maybeSave())
        return;
    const QString path = QFileDialog::getOpenFileName(this, tr("Open Form"), QString(), FormFilter);
    if (!path.isEmpty())
        openForm(path);
}

bool MainWindow::save()
{
    if (m_document.path().empty())
        return saveAs();
    return saveTo(QString::fromStdString(m_document.path()));
}

bool MainWindow::saveAs()
{
    const QString path = QFileDialog::getSaveFileName(this, tr("Save Form As"), QString(), FormFilter);
    return !path.isEmpty() && saveTo(path);
}

bool MainWindow::saveTo(const QString& path)
{
    const auto control = m_control->sharedControl();
    if (!control)
        return false;
    const Status saved = m_document.save(recordOf(*control, m_control->controlName()), path.toStdString());
    if (!saved) {
        QMessageBox::critical(this, AppName,
                              tr("Could not save %1.\n\n%2").arg(path, QString::fromStdString(saved.error())));
        return false;
    }
    m_control->setBaseAddress(m_document.folder());
    updateTitle();
    return true;
}

bool MainWindow::maybeSave()
{
    if (!m_document.modified())
        return true;
    const auto answer = QMessageBox::question(
        this, AppName, tr("The form %1 has changed. Save it?").arg(QString::fromStdString(m_document.displayName())),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    if (answer == QMessageBox::Save)
        return save();
    return answer == QMessageBox::Discard;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (maybeSave())
        event->accept();
    else
        event->ignore();
}

void MainWindow::setMode(DesignerMode mode)
{
    m_mode = mode;
    (mode == DesignerMode::Design ? m_designAction : m_runAction)->setChecked(true);
    updateTitle();
}

void MainWindow::updateTitle()
{
    const QString mode = m_mode == DesignerMode::Design ? tr("design") : tr("run");
    setWindowTitle(QStringLiteral("%1[*] (%2) - %3").arg(QString::fromStdString(m_document.displayName()), mode, AppName));
    setWindowModified(m_document.modified());
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_control || m_mode != DesignerMode::Design || !isMouseEvent(event->type()))
        return QMainWindow::eventFilter(watched, event);
    // Designing: the mouse is the designer's, not the control's.
    if (event->type() == QEvent::MouseButtonDblClick)
        QTimer::singleShot(0, this, [this] { showProperties(); });
    return true;
}

void MainWindow::showProperties()
{
    const auto control = m_control->sharedControl();
    if (!control)
        return;
    PropertyPageFrame frame(control, this);
    frame.setWindowTitle(tr("%1 Properties").arg(QString::fromStdString(m_control->controlName())));
    frame.exec();
}

void MainWindow::showAbout()
{
    if (const auto control = m_control->sharedControl())
        control->ShowAboutBox();
}

QRect MainWindow::controlRect() const
{
    return QRect(m_control->mapTo(this, QPoint(0, 0)), m_control->size());
}

void MainWindow::logMenuItemClick(int menuNumber, int menuItem)
{
    m_log->addLine(QStringLiteral("MenuItemClick MenuNumber=%1 MenuItem=%2").arg(menuNumber).arg(menuItem));
    if (!m_screenshotFile.isEmpty())
        // Once the click is over: the control finishes its release after the event.
        QTimer::singleShot(0, this, [this] { writeScreenshot(); });
}

void MainWindow::writeScreenshot()
{
    // Written whole or not at all: a reader never sees half a file.
    QSaveFile file(m_screenshotFile);
    if (!file.open(QIODevice::WriteOnly) || !grab().save(&file, "PNG") || !file.commit())
        std::fprintf(stderr, "stacklet-designer: cannot write the screenshot %s: %s\n",
                     qPrintable(m_screenshotFile), qPrintable(file.errorString()));
}

} // namespace stacklet
