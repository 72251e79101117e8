/*
 * Carries property values between Qt and the hosted control by name, with the type in the
 * control's own property table choosing the conversion both ways. Changes raised by the control
 * come back as the Qt property's NOTIFY signal, found through Qt's meta-object.
 */
#include "host/common/qt/ControlProperties.h"

#include "host/common/qt/QtText.h"

#include "stacklet/platform/Dispatch.h"

#include <QMetaMethod>
#include <QMetaProperty>

#include <algorithm>
#include <cctype>
#include <optional>

namespace stacklet {

namespace {

// The Qt property of `object` for the control's property `name`.
QMetaProperty qtProperty(const QObject& object, std::string_view name)
{
    // The base class is searched, not the object's own class, which declares menuCur itself and
    // would always match. Thus MenuCur gives menuCur, while Enabled gives controlEnabled where the
    // base already has enabled. The name must not be empty.
    const QByteArray own(name.data(), qsizetype(name.size()));
    QByteArray camel = own;
    camel[0] = char(std::tolower(static_cast<unsigned char>(camel[0])));
    const QMetaObject* meta = object.metaObject();
    const QMetaObject* base = meta->superClass();
    const QByteArray qtName = base && base->indexOfProperty(camel.constData()) >= 0 ? "control" + own : camel;
    return meta->property(meta->indexOfProperty(qtName.constData()));
}

} // namespace

QVariant readControlProperty(const std::shared_ptr<Stacklet>& control, Property property)
{
    const PropertyInfo& info = propertyInfo(property);
    Variant value;
    // A failed read looks the same as no control: an invalid QVariant, which the getters'
    // value<Type>() turns into 0, false or an empty text.
    if (!control || getProperty(*control, info.name, value) != DispStatus::Ok)
        return {};
    switch (info.type) {
    case VarType::String:
        return toQString(*value.get<std::string>());
    case VarType::Boolean:
        return *value.get<bool>();
    case VarType::Integer:
        return int(*value.get<int16_t>());
    case VarType::Long:
        return *value.get<int32_t>();
    default:
        return {};
    }
}

void writeControlProperty(const std::shared_ptr<Stacklet>& control, Property property, const QVariant& value)
{
    if (!control)
        return;
    const PropertyInfo& info = propertyInfo(property);
    Variant put;
    // The value is converted to the table's type before the put. For an Integer property 40000
    // arrives as 32767, and text that is no number as 0.
    switch (info.type) {
    case VarType::String:
        put = Variant(toUtf8(value.toString()));
        break;
    case VarType::Boolean:
        put = Variant(value.toBool());
        break;
    case VarType::Integer:
        // A Qt int beyond the 16-bit range is cut to it.
        put = Variant(int16_t(std::clamp(value.toInt(), -32768, 32767)));
        break;
    case VarType::Long:
        put = Variant(int32_t(value.toInt()));
        break;
    default:
        return;
    }
    // Late binding holds the control through the put: a range message it
    // shows runs an event loop.
    (void)putProperty(*control, info.name, put);
}

void notifyControlProperty(QObject& object, std::string_view name)
{
    const std::optional<Property> property = findProperty(name);
    if (!property)
        return;
    const QMetaMethod notify = qtProperty(object, propertyInfo(*property).name).notifySignal();
    // A direct call runs the connected slots before this returns. No arguments are passed, so a
    // NOTIFY signal that requires one would not be emitted.
    if (notify.isValid())
        notify.invoke(&object, Qt::DirectConnection);
}

} // namespace stacklet
