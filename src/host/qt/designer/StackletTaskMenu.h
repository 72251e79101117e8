#pragma once
// The widget's entries in Qt Designer's context menu: "Edit Menu…" (also
// what a double click opens) and "Property Pages…". Both edit a copy of the
// widget's content and write the result to the widget as one undoable
// change of its `form` (each Apply of the pages is one).

#include <QtDesigner/QDesignerTaskMenuExtension>
#include <QtDesigner/QExtensionFactory>
#include <QObject>

class QAction;

namespace stacklet {

class StackletWidget;

class StackletTaskMenu final : public QObject, public QDesignerTaskMenuExtension {
    Q_OBJECT
    Q_INTERFACES(QDesignerTaskMenuExtension)

public:
    StackletTaskMenu(StackletWidget& widget, QObject* parent);

    [[nodiscard]] QAction* preferredEditAction() const override;
    [[nodiscard]] QList<QAction*> taskActions() const override;

private:
    void editMenu();
    void showPropertyPages();

    StackletWidget& m_widget;
    QAction* m_editMenu;
    QAction* m_propertyPages;
};

// Makes the task menu of every StackletWidget on a form.
class StackletTaskMenuFactory final : public QExtensionFactory {
    Q_OBJECT

public:
    explicit StackletTaskMenuFactory(QExtensionManager* parent) : QExtensionFactory(parent) {}

protected:
    [[nodiscard]] QObject* createExtension(QObject* object, const QString& iid, QObject* parent) const override;
};

} // namespace stacklet
