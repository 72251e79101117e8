// Qt Designer's plugin as Designer loads it: through QPluginLoader, its
// instance a custom widget interface that names the widget and its group
// with an icon and a tool tip, creates a StackletWidget hosting a control,
// offers the Qt properties to the property editor, gives uic a class and
// header it can build with and a new widget's content as a text not to
// translate, and gives each widget a task menu whose editors write `form`.

#include "QtTesting.h"

#include "host/qt/PropertyPageFrame.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QDomDocument>
#include <QPluginLoader>
#include <QPushButton>
#include <QTabWidget>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerTaskMenuExtension>
#include <QtDesigner/QExtensionManager>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <memory>

namespace stacklet::qttest {
namespace {

// A form editor with only the extension manager, as the task menu needs it.
class BareFormEditor final : public QDesignerFormEditorInterface {
public:
    using QDesignerFormEditorInterface::setExtensionManager;
};

QDesignerCustomWidgetInterface* loadPlugin(QPluginLoader& loader)
{
    QObject* instance = loader.instance();
    EXPECT_NE(instance, nullptr) << loader.errorString().toStdString();
    return qobject_cast<QDesignerCustomWidgetInterface*>(instance);
}

TEST(DesignerPlugin, LoadsAndCreatesTheWidgetWithItsPropertiesEditable)
{
    QPluginLoader loader(QStringLiteral(STACKLET_DESIGNER_PLUGIN));
    QDesignerCustomWidgetInterface* custom = loadPlugin(loader);
    ASSERT_NE(custom, nullptr);
    EXPECT_EQ(custom->name(), "stacklet::StackletWidget");
    EXPECT_EQ(custom->group(), "StackletLib");
    EXPECT_EQ(custom->includeFile(), "stacklet/qt/StackletWidget.h");
    EXPECT_FALSE(custom->isContainer());
    EXPECT_FALSE(custom->icon().isNull());
    EXPECT_FALSE(custom->icon().pixmap(22).isNull());
    EXPECT_FALSE(custom->toolTip().isEmpty());

    // A dropped widget's content, in a string uic sets once, in setupUi.
    QDomDocument dom;
    ASSERT_TRUE(dom.setContent(custom->domXml()));
    const QDomElement dropped = dom.documentElement().firstChildElement("widget");
    EXPECT_EQ(dropped.attribute("class"), custom->name());
    QDomElement form = dropped.firstChildElement("property");
    while (!form.isNull() && form.attribute("name") != "form")
        form = form.nextSiblingElement("property");
    ASSERT_FALSE(form.isNull());
    EXPECT_EQ(form.firstChildElement("string").attribute("notr"), "true");
    StackletWidget fresh;
    ASSERT_TRUE(fresh.newControl(QSize(120, 300)).ok());
    EXPECT_EQ(form.firstChildElement("string").text().toStdString(), fresh.form().toStdString());

    const std::unique_ptr<QWidget> created(custom->createWidget(nullptr));
    auto* widget = qobject_cast<StackletWidget*>(created.get());
    ASSERT_NE(widget, nullptr);
    ASSERT_NE(widget->control(), nullptr);
    EXPECT_FALSE(widget->surfaceImage().isNull());

    // What the property editor lists and writes: designable and writable;
    // stored unless it acts through the cursors, whose changes `form` holds.
    struct Listed {
        const char* name;
        bool stored;
    };
    for (const Listed& listed : {Listed{"menusMax", true}, {"menuStartup", true}, {"toolTipText", true},
                                 {"clipControls", true}, {"form", true}, {"menuCur", false}, {"menuCaption", false},
                                 {"menuItemsMax", false}, {"menuItemCur", false}, {"menuItemCaption", false},
                                 {"menuItemIcon", false}, {"menuItemPictureURL", false}}) {
        SCOPED_TRACE(listed.name);
        const QMetaProperty property =
            widget->metaObject()->property(widget->metaObject()->indexOfProperty(listed.name));
        ASSERT_TRUE(property.isValid());
        EXPECT_TRUE(property.isDesignable());
        EXPECT_TRUE(property.isWritable());
        EXPECT_EQ(property.isStored(), listed.stored);
    }
    ASSERT_TRUE(widget->setProperty("menusMax", 3));
    EXPECT_EQ(widget->control()->MenusMax(), 3);
}

// The task menu as Designer asks for it through its extension manager: Edit
// Menu (the double click's) and Property Pages, each writing what its dialog
// made to the widget's `form` (outside a form window, directly).
TEST(DesignerPlugin, TheTaskMenuEditsTheWidgetsContent)
{
    QPluginLoader loader(QStringLiteral(STACKLET_DESIGNER_PLUGIN));
    QDesignerCustomWidgetInterface* custom = loadPlugin(loader);
    ASSERT_NE(custom, nullptr);
    BareFormEditor core;
    QExtensionManager manager;
    core.setExtensionManager(&manager);
    custom->initialize(&core);
    const std::unique_ptr<QWidget> created(custom->createWidget(nullptr));
    auto* widget = qobject_cast<StackletWidget*>(created.get());
    ASSERT_NE(widget, nullptr);
    auto* menu = qt_extension<QDesignerTaskMenuExtension*>(&manager, widget);
    ASSERT_NE(menu, nullptr);
    const QList<QAction*> actions = menu->taskActions();
    ASSERT_EQ(actions.size(), 2);
    EXPECT_EQ(actions[0]->text(), QStringLiteral("Edit Menu…"));
    EXPECT_EQ(actions[1]->text(), QStringLiteral("Property Pages…"));
    EXPECT_EQ(menu->preferredEditAction(), actions[0]);

    // The plugin has a copy of the editor's code of its own: found by name.
    ModalAnswerer editing([](QWidget& modal) {
        auto* caption = modal.findChild<QLineEdit*>(QStringLiteral("caption"));
        EXPECT_NE(caption, nullptr) << modal.metaObject()->className();
        if (caption) {
            caption->selectAll();
            QTest::keyClicks(caption, QStringLiteral("Post"));
        }
        if (auto* dialog = qobject_cast<QDialog*>(&modal))
            dialog->accept();
    });
    actions[0]->trigger();
    EXPECT_TRUE(editing.answered());
    EXPECT_EQ(widget->groupText(0), QStringLiteral("Post"));

    ModalAnswerer paging([](QWidget& modal) {
        auto* frame = qobject_cast<PropertyPageFrame*>(&modal);
        auto* count = frame ? frame->pageView(0)->findChild<QLineEdit*>(QStringLiteral("txtMenusMax")) : nullptr;
        EXPECT_NE(count, nullptr) << modal.metaObject()->className();
        if (!count) {
            modal.close();
            return;
        }
        count->selectAll();
        QTest::keyClicks(count, QStringLiteral("3"));
        frame->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    actions[1]->trigger();
    EXPECT_TRUE(paging.answered());
    EXPECT_EQ(widget->groupCount(), 3);
    EXPECT_EQ(widget->groupText(0), QStringLiteral("Post"));
}

} // namespace
} // namespace stacklet::qttest
