#pragma once
// The control's properties as a Qt container's Qt properties: which Qt
// property each of the control's is, reading and writing them as QVariants
// (late-bound, by the control's own table of properties), and the NOTIFY
// signal a PropertyChanged raises.
//
// A container defines its getters and setters from the list below:
//
//   #define MY_PROPERTY(...) STACKLET_DEFINE_CONTROL_PROPERTY(MyClass, __VA_ARGS__)
//   STACKLET_CONTROL_PROPERTIES(MY_PROPERTY)
//
// Each getter reads the hosted control (0, false or an empty text without
// one); each setter writes the control, creating one first when there is
// none. The class's private object `d` has the hosted control `m_control`
// and `ensureControl()`, which creates one when there is none.

#include "stacklet/Properties.h"
#include "stacklet/Stacklet.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <memory>
#include <string_view>

namespace stacklet {

// Type, parameter type, getter, setter and the control's property
// (Properties.h), for each property the containers share (the widget adds
// menuItemIcon). The Qt property is the control's name in lower camel case,
// or, where the Qt class's base has a property of that name, with "control"
// before it: Enabled is controlEnabled.
#define STACKLET_CONTROL_PROPERTIES(X)                                                                                \
    X(int, int, menusMax, setMenusMax, MenusMax)                                                                     \
    X(int, int, menuCur, setMenuCur, MenuCur)                                                                        \
    X(int, int, menuStartup, setMenuStartup, MenuStartup)                                                            \
    X(QString, const QString&, menuCaption, setMenuCaption, MenuCaption)                                             \
    X(int, int, menuItemsMax, setMenuItemsMax, MenuItemsMax)                                                         \
    X(int, int, menuItemCur, setMenuItemCur, MenuItemCur)                                                            \
    X(QString, const QString&, menuItemCaption, setMenuItemCaption, MenuItemCaption)                                 \
    X(QString, const QString&, menuItemKey, setMenuItemKey, MenuItemKey)                                             \
    X(QString, const QString&, menuItemTag, setMenuItemTag, MenuItemTag)                                             \
    X(QString, const QString&, menuItemPictureURL, setMenuItemPictureURL, MenuItemPictureURL)                        \
    X(QString, const QString&, toolTipText, setToolTipText, ToolTipText)                                             \
    X(int, int, whatsThisHelpID, setWhatsThisHelpID, WhatsThisHelpID)                                                \
    X(int, int, mousePointer, setMousePointer, MousePointer)                                                         \
    X(bool, bool, clipControls, setClipControls, ClipControls)                                                       \
    X(bool, bool, controlEnabled, setControlEnabled, Enabled)

#define STACKLET_DEFINE_CONTROL_PROPERTY(Class, Type, Param, getter, setter, property)                            \
    Type Class::getter() const                                                                                        \
    {                                                                                                                 \
        return ::stacklet::readControlProperty(d->m_control, ::stacklet::Property::property).value<Type>();   \
    }                                                                                                                 \
    void Class::setter(Param value)                                                                                   \
    {                                                                                                                 \
        ::stacklet::writeControlProperty(d->ensureControl(), ::stacklet::Property::property,                  \
                                         QVariant::fromValue(value));                                                 \
    }

// The property's value; an invalid QVariant without a control.
[[nodiscard]] QVariant readControlProperty(const std::shared_ptr<Stacklet>& control, Property property);
// Puts the property; nothing without a control. The control is held through
// the put: a range message it shows runs an event loop.
void writeControlProperty(const std::shared_ptr<Stacklet>& control, Property property, const QVariant& value);

// Emits the NOTIFY signal of `object`'s Qt property for the control's
// property `name` (as the control passes it to PropertyChanged); nothing
// for a name that is none of them.
void notifyControlProperty(QObject& object, std::string_view name);

} // namespace stacklet
