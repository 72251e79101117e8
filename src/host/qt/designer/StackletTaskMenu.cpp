#include "host/qt/designer/StackletTaskMenu.h"

#include "host/qt/PropertyPageFrame.h"
#include "host/qt/designer/DesignerForms.h"
#include "host/qt/designer/MenuEditor.h"

#include "stacklet/qt/StackletWidget.h"

#include <QAction>
#include <QtDesigner/QDesignerFormWindowInterface>
#include <QPushButton>

namespace stacklet {

namespace {

// What the editors' windows belong to: the form window, else the widget's window.
QWidget* ownerOf(StackletWidget& widget)
{
    if (QDesignerFormWindowInterface* window = QDesignerFormWindowInterface::findFormWindow(&widget))
        return window;
    return widget.window();
}

} // namespace

StackletTaskMenu::StackletTaskMenu(StackletWidget& widget, QObject* parent)
    : QObject(parent),
      m_widget(widget),
      m_editMenu(new QAction(tr("Edit Menu…"), this)),
      m_propertyPages(new QAction(tr("Property Pages…"), this))
{
    m_editMenu->setObjectName(QStringLiteral("editMenu"));
    m_propertyPages->setObjectName(QStringLiteral("propertyPages"));
    connect(m_editMenu, &QAction::triggered, this, &StackletTaskMenu::editMenu);
    connect(m_propertyPages, &QAction::triggered, this, &StackletTaskMenu::showPropertyPages);
}

QAction* StackletTaskMenu::preferredEditAction() const
{
    return m_editMenu;
}

QList<QAction*> StackletTaskMenu::taskActions() const
{
    return {m_editMenu, m_propertyPages};
}

void StackletTaskMenu::editMenu()
{
    MenuEditor editor(m_widget.form(), ownerOf(m_widget));
    if (editor.exec() == QDialog::Accepted && editor.edited())
        writeFormUndoably(m_widget, editor.formText(), tr("Edit Menu"));
}

void StackletTaskMenu::showPropertyPages()
{
    // The pages put the properties of a copy, never shown; what each Apply
    // left in it goes to the widget.
    StackletWidget copy;
    copy.setForm(m_widget.form());
    if (!copy.control())
        return;
    PropertyPageFrame frame(copy.sharedControl(), ownerOf(m_widget));
    frame.setWindowTitle(tr("%1 Properties").arg(m_widget.objectName()));
    bool applied = false;
    connect(&copy, &StackletWidget::controlPropertyChanged, &frame, [&applied] { applied = true; });
    const auto commit = [this, &copy, &applied] {
        if (applied)
            writeFormUndoably(m_widget, copy.form(), tr("Property Pages"));
        applied = false;
    };
    connect(frame.applyButton(), &QPushButton::clicked, &frame, commit);
    // A range message means the control kept its value: the pages show that
    // value once the Apply in progress has finished putting the others.
    connect(&copy, &StackletWidget::messageShown, &frame, &PropertyPageFrame::reload, Qt::QueuedConnection);
    if (frame.exec() == QDialog::Accepted)
        commit();
}

QObject* StackletTaskMenuFactory::createExtension(QObject* object, const QString& iid, QObject* parent) const
{
    auto* widget = qobject_cast<StackletWidget*>(object);
    if (!widget || iid != QLatin1String(Q_TYPEID(QDesignerTaskMenuExtension)))
        return nullptr;
    return new StackletTaskMenu(*widget, parent);
}

} // namespace stacklet
