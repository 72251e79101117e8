#include "KeyTargetReport.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMenu>
#include <QTableWidget>
#include <QTimer>

#include <cstdio>

namespace stacklet {

namespace {

void printLine(const char* what, const QString& name)
{
    std::printf("%s %s\n", what, qPrintable(name));
    std::fflush(stdout);
}

} // namespace

KeyTargetReport::KeyTargetReport(const QTableWidget& grid, QObject* parent) : QObject(parent), m_grid(grid)
{
    qApp->installEventFilter(this);
}

bool KeyTargetReport::eventFilter(QObject* watched, QEvent* event)
{
    if (!watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::FocusIn:
        if (widget->objectName() == QLatin1String("captionEditor"))
            printLine("editing", QStringLiteral("caption"));
        // The item view's editor is a child of its viewport.
        else if (widget->parentWidget() == m_grid.viewport() && m_grid.currentRow() >= 0)
            if (const QTableWidgetItem* name = m_grid.item(m_grid.currentRow(), 0))
                printLine("editing", name->text());
        break;
    case QEvent::DragEnter:
        if (widget->objectName() == QLatin1String("canvas"))
            printLine("drag", QStringLiteral("canvas"));
        break;
    case QEvent::WindowActivate:
        // Sent to every widget of the window: the window itself once.
        if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isModal())
            printLine("dialog", dialog->windowTitle());
        break;
    case QEvent::Show:
        // A menu takes the keys once it is the active popup, which it becomes
        // after its show event: told from the event loop, after that.
        if (auto* menu = qobject_cast<QMenu*>(widget))
            QTimer::singleShot(0, menu, [menu] {
                if (menu->isVisible())
                    printLine("menu", QString(menu->title()).remove(QLatin1Char('&')));
            });
        break;
    default:
        break;
    }
    return false;
}

} // namespace stacklet
