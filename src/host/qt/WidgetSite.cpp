/*
 * Turns what the hosted control reports or asks for into signals and dialogs of the widget.
 * Property changes and item clicks go out as signals, while message boxes and modal forms open
 * with the widget as parent. Both dialogs run in exec(), so the control's call returns only once
 * the dialog has closed.
 */
#include "host/qt/WidgetSite.h"

#include "host/common/qt/ControlProperties.h"
#include "host/qt/ModalForm.h"
#include "host/qt/QtConversions.h"
#include "host/qt/StackletWidget_p.h"

#include "stacklet/qt/StackletWidget.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>

#include <memory>

namespace stacklet {

WidgetSite::WidgetSite(StackletWidget& widget, std::function<Stacklet*()> hosted)
    : QtControlSite(widget, std::move(hosted)), m_widget(widget)
{
}

void WidgetSite::propertyChanged(std::string_view name)
{
    // The tool tip is a standard property the container applies.
    if (sameName(name, "ToolTipText"))
        if (const Stacklet* control = hosted())
            m_widget.setToolTip(toQString(control->ToolTipText()));
    // Emitted after the tool tip is set, so a directly connected slot already finds the new one.
    emit m_widget.controlPropertyChanged(toQString(name));
    if (sameName(name, "MenuCur") || sameName(name, "MenusMax"))
        StackletWidgetPrivate::of(m_widget).reportCurrentGroup();
    notifyControlProperty(m_widget, name);
}

void WidgetSite::menuItemClicked(int group, int item)
{
    emit m_widget.menuItemClicked(group, item);
    // The second signal counts from 0: a click on group 2, item 3 goes out as (2, 3) above and as
    // (1, 2) here.
    emit m_widget.itemClicked(group - 1, item - 1);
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

} // namespace stacklet
