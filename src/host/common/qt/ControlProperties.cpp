#include "host/common/qt/ControlProperties.h"

#include "host/common/qt/QtText.h"

#include "stacklet/platform/Dispatch.h"

#include <QMetaMethod>
#include <QMetaProperty>

#include <algorithm>
#include <array>
#include <utility>

namespace stacklet {

namespace {

struct PropertyName {
    std::string_view control;
    const char* qt;
};

// The control's names, as it passes them to PropertyChanged; the icon's is the widget's own.
constexpr std::array<PropertyName, 16> PropertyNames{{
    {"MenusMax", "menusMax"},
    {"MenuCur", "menuCur"},
    {"MenuStartup", "menuStartup"},
    {"MenuCaption", "menuCaption"},
    {"MenuItemsMax", "menuItemsMax"},
    {"MenuItemCur", "menuItemCur"},
    {"MenuItemCaption", "menuItemCaption"},
    {"MenuItemKey", "menuItemKey"},
    {"MenuItemTag", "menuItemTag"},
    {"MenuItemPictureURL", "menuItemPictureURL"},
    {"ToolTipText", "toolTipText"},
    {"WhatsThisHelpID", "whatsThisHelpID"},
    {"MousePointer", "mousePointer"},
    {"ClipControls", "clipControls"},
    {"Enabled", "controlEnabled"},
    {"MenuItemIcon", "menuItemIcon"},
}};

} // namespace

QVariant readControlProperty(const std::shared_ptr<Stacklet>& control, ControlProperty property)
{
    if (!control)
        return {};
    Stacklet& c = *control;
    switch (property) {
    case ControlProperty::MenusMax:
        return c.MenusMax();
    case ControlProperty::MenuCur:
        return c.MenuCur();
    case ControlProperty::MenuStartup:
        return c.MenuStartup();
    case ControlProperty::MenuCaption:
        return toQString(c.MenuCaption());
    case ControlProperty::MenuItemsMax:
        return c.MenuItemsMax();
    case ControlProperty::MenuItemCur:
        return c.MenuItemCur();
    case ControlProperty::MenuItemCaption:
        return toQString(c.MenuItemCaption());
    case ControlProperty::MenuItemKey:
        return toQString(c.MenuItemKey());
    case ControlProperty::MenuItemTag:
        return toQString(c.MenuItemTag());
    case ControlProperty::MenuItemPictureURL:
        return toQString(c.MenuItemPictureURL());
    case ControlProperty::ToolTipText:
        return toQString(c.ToolTipText());
    case ControlProperty::WhatsThisHelpID:
        return c.WhatsThisHelpID();
    case ControlProperty::MousePointer:
        return int(c.MousePointer());
    case ControlProperty::ClipControls:
        return c.ClipControls();
    case ControlProperty::Enabled:
        return c.Enabled();
    }
    return {};
}

void writeControlProperty(const std::shared_ptr<Stacklet>& control, ControlProperty property, const QVariant& value)
{
    if (!control)
        return;
    Stacklet& c = *control;
    switch (property) {
    case ControlProperty::MenusMax:
        return c.setMenusMax(value.toInt());
    case ControlProperty::MenuCur:
        return c.setMenuCur(value.toInt());
    case ControlProperty::MenuStartup:
        return c.setMenuStartup(value.toInt());
    case ControlProperty::MenuCaption:
        return c.setMenuCaption(toUtf8(value.toString()));
    case ControlProperty::MenuItemsMax:
        return c.setMenuItemsMax(value.toInt());
    case ControlProperty::MenuItemCur:
        return c.setMenuItemCur(value.toInt());
    case ControlProperty::MenuItemCaption:
        return c.setMenuItemCaption(toUtf8(value.toString()));
    case ControlProperty::MenuItemKey:
        return c.setMenuItemKey(toUtf8(value.toString()));
    case ControlProperty::MenuItemTag:
        return c.setMenuItemTag(toUtf8(value.toString()));
    case ControlProperty::MenuItemPictureURL:
        return c.setMenuItemPictureURL(toUtf8(value.toString()));
    case ControlProperty::ToolTipText:
        return c.setToolTipText(toUtf8(value.toString()));
    case ControlProperty::WhatsThisHelpID:
        return c.setWhatsThisHelpID(value.toInt());
    case ControlProperty::MousePointer:
        return c.setMousePointer(int16_t(std::clamp(value.toInt(), -32768, 32767)));
    case ControlProperty::ClipControls:
        return c.setClipControls(value.toBool());
    case ControlProperty::Enabled:
        return c.setEnabled(value.toBool());
    }
}

void notifyControlProperty(QObject& object, std::string_view name)
{
    const auto named = std::find_if(PropertyNames.begin(), PropertyNames.end(),
                                    [name](const PropertyName& entry) { return sameName(entry.control, name); });
    if (named == PropertyNames.end())
        return;
    const QMetaObject* meta = object.metaObject();
    const int index = meta->indexOfProperty(named->qt);
    if (index < 0)
        return;
    const QMetaMethod notify = meta->property(index).notifySignal();
    if (notify.isValid())
        notify.invoke(&object, Qt::DirectConnection);
}

} // namespace stacklet
