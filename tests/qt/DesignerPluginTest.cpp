// Qt Designer's plugin as Designer loads it: through QPluginLoader, its
// instance a custom widget interface that names the widget and its group,
// creates a StackletWidget hosting a control, offers the Qt properties to the
// property editor, and gives uic a class and header it can build with.

#include "QtTesting.h"

#include <QDesignerCustomWidgetInterface>
#include <QDomDocument>
#include <QPluginLoader>

#include <memory>

namespace stacklet::qttest {
namespace {

TEST(DesignerPlugin, LoadsAndCreatesTheWidgetWithItsPropertiesEditable)
{
    QPluginLoader loader(QStringLiteral(STACKLET_DESIGNER_PLUGIN));
    QObject* instance = loader.instance();
    ASSERT_NE(instance, nullptr) << loader.errorString().toStdString();
    auto* custom = qobject_cast<QDesignerCustomWidgetInterface*>(instance);
    ASSERT_NE(custom, nullptr);
    EXPECT_EQ(custom->name(), "stacklet::StackletWidget");
    EXPECT_EQ(custom->group(), "StackletLib");
    EXPECT_EQ(custom->includeFile(), "stacklet/qt/StackletWidget.h");
    EXPECT_FALSE(custom->isContainer());

    QDomDocument dom;
    ASSERT_TRUE(dom.setContent(custom->domXml()));
    EXPECT_EQ(dom.documentElement().firstChildElement("widget").attribute("class"), custom->name());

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

} // namespace
} // namespace stacklet::qttest
