/*
 * Starts from the application palette and overlays the active colours the item's Quick palette
 * gives, matching roles by name through Qt's meta-object system.
 */
#include "host/quick/QuickPalette.h"

#include <QColor>
#include <QGuiApplication>
#include <QMetaEnum>
#include <QQuickItem>
#include <QVariant>

namespace stacklet {

QPalette quickPaletteOf(const QQuickItem& item)
{
    QPalette palette = QGuiApplication::palette();
    const auto* quick = item.property("palette").value<QObject*>();
    if (!quick)
        return palette;
    // The active group; the palette object itself answers for it where there is none.
    const auto* active = quick->property("active").value<QObject*>();
    const QObject* group = active ? active : quick;
    const QMetaEnum roles = QMetaEnum::fromType<QPalette::ColorRole>();
    for (int i = 0; i < roles.keyCount(); ++i) {
        QByteArray name = roles.key(i);
        // NColorRoles is the enum's count of roles, not a colour.
        if (name.isEmpty() || name == "NColorRoles")
            continue;
        // Enum keys begin with a capital, palette properties do not: WindowText is read as
        // windowText.
        name[0] = char(QChar::toLower(char16_t(name[0])));
        const QVariant value = group->property(name.constData());
        if (value.canConvert<QColor>() && value.value<QColor>().isValid())
            palette.setColor(QPalette::Active, QPalette::ColorRole(roles.value(i)), value.value<QColor>());
    }
    return palette;
}

} // namespace stacklet
