#pragma once
// Qt Designer's entry for StackletWidget: the widget in the widget box under
// the group StackletLib, created with a new control, its Qt properties in the
// property editor, and what uic needs to build a form that uses it.

#include <QDesignerCustomWidgetInterface>
#include <QObject>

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
};

} // namespace stacklet
