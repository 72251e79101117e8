#include "host/qt/designer/StackletDesignerPlugin.h"

#include "host/qt/designer/DesignerForms.h"
#include "host/qt/designer/StackletTaskMenu.h"
#include "host/qt/designer/WidgetBoxIcon.h"

#include "stacklet/qt/StackletWidget.h"

#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QExtensionManager>
#include <QIcon>

namespace stacklet {

namespace {

// The size a control dropped on a form starts at, in pixels.
constexpr QSize DroppedSize(120, 300);

} // namespace

QString StackletDesignerPlugin::name() const
{
    // The class as uic writes it into the generated code.
    return QStringLiteral("stacklet::StackletWidget");
}

QString StackletDesignerPlugin::group() const
{
    return QStringLiteral("StackletLib");
}

QString StackletDesignerPlugin::toolTip() const
{
    return QStringLiteral("Stacklet: a stacked side menu of groups and items (right click: Edit Menu…)");
}

QString StackletDesignerPlugin::whatsThis() const
{
    return QStringLiteral("A side menu of stacked groups of items; a click on an item is menuItemClicked(group, item).");
}

QString StackletDesignerPlugin::includeFile() const
{
    return QStringLiteral("stacklet/qt/StackletWidget.h");
}

QIcon StackletDesignerPlugin::icon() const
{
    return widgetBoxIcon();
}

QWidget* StackletDesignerPlugin::createWidget(QWidget* parent)
{
    auto* widget = new StackletWidget(parent);
    // Designer shows what it creates at once; the property editor then reads
    // and writes the control's properties.
    (void)widget->newControl(DroppedSize);
    storeContentAsForm(m_core, *widget);
    return widget;
}

void StackletDesignerPlugin::initialize(QDesignerFormEditorInterface* core)
{
    if (m_initialized)
        return;
    m_core = core;
    if (core && core->extensionManager())
        core->extensionManager()->registerExtensions(new StackletTaskMenuFactory(core->extensionManager()),
                                                     Q_TYPEID(QDesignerTaskMenuExtension));
    m_initialized = true;
}

QString StackletDesignerPlugin::domXml() const
{
    // The content of a new control, as a text not to translate: uic sets it
    // in setupUi, once, rather than from retranslateUi on every change of language.
    StackletWidget dropped;
    (void)dropped.newControl(DroppedSize);
    return QStringLiteral(R"(<ui language="c++">
  <widget class="stacklet::StackletWidget" name="stackletWidget">
    <property name="geometry">
      <rect><x>0</x><y>0</y><width>%1</width><height>%2</height></rect>
    </property>
    <property name="form">
      <string notr="true">%3</string>
    </property>
  </widget>
  <customwidgets>
    <customwidget>
      <class>stacklet::StackletWidget</class>
      <extends>QWidget</extends>
      <header location="global">stacklet/qt/StackletWidget.h</header>
    </customwidget>
  </customwidgets>
</ui>
)")
        .arg(DroppedSize.width())
        .arg(DroppedSize.height())
        .arg(dropped.form().toHtmlEscaped());
}

} // namespace stacklet
