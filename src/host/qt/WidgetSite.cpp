#include "host/qt/WidgetSite.h"

#include "host/qt/DeviceScale.h"
#include "host/qt/ModalForm.h"
#include "host/qt/QtConversions.h"

#include "stacklet/Events.h"
#include "stacklet/qt/StackletWidget.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QMessageBox>

#include <memory>

namespace stacklet {

WidgetSite::WidgetSite(StackletWidget& widget, std::function<Stacklet*()> hosted)
    : m_widget(widget), m_hosted(std::move(hosted)), m_sites(*this, [this] {
          // On the worker thread: only posting is safe here.
          QMetaObject::invokeMethod(&m_widget, [this] { deliverDownloads(); }, Qt::QueuedConnection);
      })
{
}

void WidgetSite::propertyChanged(std::string_view name)
{
    // The tool tip is a standard property the container applies.
    if (sameName(name, "ToolTipText"))
        if (const Stacklet* control = m_hosted())
            m_widget.setToolTip(toQString(control->ToolTipText()));
    emit m_widget.controlPropertyChanged(toQString(name));
    notifyPropertySignal(m_widget, name);
}

void WidgetSite::raiseEvent(DispId event, std::span<Variant> args)
{
    if (event != Event::MenuItemClick || args.size() != 2)
        return;
    int32_t menuNumber = 0;
    int32_t menuItem = 0;
    if (toLong(args[0], menuNumber) != DispStatus::Ok || toLong(args[1], menuItem) != DispStatus::Ok)
        return;
    emit m_widget.menuItemClicked(int(menuNumber), int(menuItem));
    emit m_widget.itemClicked(int(menuNumber) - 1, int(menuItem) - 1);
}

void WidgetSite::msgBox(std::string_view text, std::string_view title)
{
    QMessageBox box(QMessageBox::NoIcon, toQString(title), toQString(text), QMessageBox::Ok, &m_widget);
    box.exec();
    emit m_widget.messageShown();
}

void WidgetSite::beep()
{
    QApplication::beep();
}

void WidgetSite::showModal(const FormDescription& form)
{
    // Built for each showing and gone when it closes: every showing is freshly loaded.
    const std::unique_ptr<QDialog> dialog = buildModalForm(form, &m_widget);
    dialog->exec();
}

Status WidgetSite::asyncRead(std::string_view target, int32_t /*readType*/, std::string_view /*propertyName*/)
{
    return Error{std::string(target) + ": reads are started through the reading control's own site"};
}

void WidgetSite::deliverDownloads()
{
    // Only the hosted control's site can have finished reads: the others are cancelled.
    if (ControlReads* site = m_sites.current())
        site->deliverFinished();
}

Point WidgetSite::cursorPos() const
{
    Stacklet* control = m_hosted();
    if (!control)
        return Point{QCursor::pos().x(), QCursor::pos().y()};
    return devicePoint(control->picMenu(), QCursor::pos());
}

} // namespace stacklet
