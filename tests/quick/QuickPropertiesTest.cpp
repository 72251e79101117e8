// The item's properties from QML and C++: each control property round-trips
// with its change signal, changes the control makes itself are signalled
// too, and the item's own properties (colours, text, pacing) take effect.

#include "QuickTesting.h"

#include "host/common/qt/PaletteColors.h"

#include "stacklet/Stacklet.h"
#include "stacklet/platform/Dispatch.h"

#include <QQmlProperty>
#include <QSignalSpy>

namespace stacklet::quicktest {

namespace {

using QuickProperties = QuickMenuTest;

struct PropertyCase {
    const char* name;
    QVariant value;
};

TEST_F(QuickProperties, EachControlPropertyRoundTripsWithItsChangeSignal)
{
    show(QStringLiteral("StackletMenu { objectName: \"menu\" }"));
    ASSERT_NE(menu->control(), nullptr) << "a new instance is hosted";
    // In this order: the item properties act on the current item of the current group.
    const PropertyCase cases[] = {
        {"menusMax", 3},
        {"menuCur", 2},
        {"menuCaption", QStringLiteral("Second")},
        {"menuItemsMax", 4},
        {"menuItemCur", 3},
        {"menuItemCaption", QStringLiteral("Third item")},
        {"menuItemKey", QStringLiteral("key-3")},
        {"menuItemTag", QStringLiteral("tag 3")},
        {"menuStartup", 2},
        {"toolTipText", QStringLiteral("The menu")},
        {"whatsThisHelpID", 42},
        {"mousePointer", 2},
        {"clipControls", false},
        {"controlEnabled", false},
    };
    for (const PropertyCase& c : cases) {
        SCOPED_TRACE(c.name);
        QQmlProperty property(menu, QString::fromLatin1(c.name));
        ASSERT_TRUE(property.isValid() && property.hasNotifySignal());
        QSignalSpy changed(menu, property.property().notifySignal());
        EXPECT_TRUE(property.write(c.value));
        EXPECT_EQ(property.read(), c.value);
        EXPECT_EQ(changed.count(), 1);
    }
    // The control's own state behind them.
    EXPECT_EQ(menu->control()->MenuCaption(), "Second");
    EXPECT_EQ(menu->control()->MenuItemTag(), "tag 3");
}

TEST_F(QuickProperties, QmlSetsTheControlAndBindingsFollowItsChanges)
{
    // The cursors first, then what they address: QML gives the properties of
    // a declaration in an order of its own, so a script sets them in order.
    show(QStringLiteral("StackletMenu { id: menu; objectName: \"menu\"\n"
                        "    Component.onCompleted: { menusMax = 3; menuCur = 2; menuCaption = \"Files\" } }\n"
                        "Text { objectName: \"shown\"; y: 300; text: menu.menuCaption + \" \" + menu.menuCur }"));
    auto* shown = view->rootObject()->findChild<QObject*>(QStringLiteral("shown"));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->property("text").toString(), QStringLiteral("Files 2"));
    // A change the control makes itself (a late-bound put) reaches the binding.
    ASSERT_EQ(putProperty(*menu->control(), "MenuCur", Variant(int32_t(1))), DispStatus::Ok);
    EXPECT_EQ(shown->property("text").toString(), QStringLiteral("Menu1 1"));
}

TEST_F(QuickProperties, AColorThemeByNameAndThePaletteByDefault)
{
    show(QStringLiteral("StackletMenu { objectName: \"menu\"; palette.mid: \"#203040\"; palette.button: \"#a0b0c0\" }"));
    // The item area is drawn in the palette's mid, darkened where white captions need it.
    QPalette palette = QGuiApplication::palette();
    palette.setColor(QPalette::Active, QPalette::Mid, QColor(0x20, 0x30, 0x40));
    palette.setColor(QPalette::Active, QPalette::Button, QColor(0xA0, 0xB0, 0xC0));
    const SystemColors expected = colorsFromPalette(palette);
    const QPoint itemArea(4, 200);
    EXPECT_EQ(hex(grabMenu().pixel(itemArea)), hex(expected.color(16)));
    QSignalSpy theme(menu, &StackletMenu::colorThemeChanged);
    menu->setColorTheme(QStringLiteral("dark"));
    settle();
    EXPECT_EQ(hex(grabMenu().pixel(itemArea)), hex(SystemColors::named("dark")->color(16)));
    // A name there is no table of changes nothing.
    menu->setColorTheme(QStringLiteral("no such theme"));
    EXPECT_EQ(menu->colorTheme(), QStringLiteral("dark"));
    menu->setColorTheme(QString());
    settle();
    EXPECT_EQ(hex(grabMenu().pixel(itemArea)), hex(expected.color(16)));
    EXPECT_EQ(theme.count(), 2);
}

TEST_F(QuickProperties, SmoothTextFollowsTheDesktopUntilSetAndBackOnReset)
{
    show(QStringLiteral("StackletMenu { objectName: \"menu\" }"));
    const bool desktop = menu->smoothText();
    QSignalSpy changed(menu, &StackletMenu::smoothTextChanged);
    menu->setSmoothText(!desktop);
    EXPECT_EQ(menu->smoothText(), !desktop);
    EXPECT_EQ(hosted().textRendering(), desktop ? TextRendering::Monochrome : TextRendering::Smooth);
    QQmlProperty(menu, QStringLiteral("smoothText")).reset();
    EXPECT_EQ(menu->smoothText(), desktop);
    EXPECT_EQ(changed.count(), 2);
}

} // namespace

} // namespace stacklet::quicktest
