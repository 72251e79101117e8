#pragma once
// Qt Designer's entry for StackletWidget: the widget in the widget box under
// the group StackletLib with an icon of its own, created with a new control,
// its Qt properties in the property editor, its whole content saved as
// `form` (DesignerForms.h), its task menu (StackletTaskMenu.h), and what uic
// needs to build a form that uses it.

#include <QtUiPlugin/QDesignerCustomWidgetInterface>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QObject>
#include <QPointer>

namespace stacklet {

class StackletDesignerPlugin final : public QObject, public QDesignerCustomWidgetInterface {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QDesignerCustomWidgetInterface")
    Q_INTERFACES(QDesignerCustomWidgetInterface)

public:
    explicit StackletDesignerPlugin(QObject* parent = nullptr) : QObject(parent) {}

    [[nodiscard]] QString name() const override;
    [[nodiscard]] QString group() const override;
    [[nodiscard]] QString toolTip() const override;
    [[nodiscard]] QString whatsThis() const override;
    [[nodiscard]] QString includeFile() const override;
    [[nodiscard]] QIcon icon() const override;
    [[nodiscard]] bool isContainer() const override { return false; }
    [[nodiscard]] QWidget* createWidget(QWidget* parent) override;
    [[nodiscard]] bool isInitialized() const override { return m_initialized; }
    void initialize(QDesignerFormEditorInterface* core) override;
    [[nodiscard]] QString domXml() const override;

private:
    bool m_initialized{false};
    QPointer<QDesignerFormEditorInterface> m_core;
};

} // namespace stacklet
