// The control's properties as the widget's Qt properties, its methods as
// slots, and the control's PropertyChanged as the properties' NOTIFY signals.

#include "stacklet/qt/StackletWidget.h"

#include "host/qt/QtConversions.h"
#include "host/qt/StackletWidget_p.h"
#include "stacklet/Properties.h"

#include <QBuffer>
#include <QMetaMethod>
#include <QMetaProperty>

#include <algorithm>
#include <cctype>
#include <optional>
#include <utility>
#include <vector>

namespace stacklet {

namespace {

std::string toUtf8(const QString& text)
{
    return text.toUtf8().toStdString();
}

// A pixmap as a picture the control stores losslessly: its PNG bytes.
Picture toPicture(const QPixmap& pixmap)
{
    if (pixmap.isNull())
        return Picture();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!pixmap.save(&buffer, "PNG"))
        return Picture();
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.constData());
    Result<Picture> picture = loadPictureFromBytes(std::span<const uint8_t>(data, size_t(bytes.size())), "pixmap");
    return picture ? std::move(picture).value() : Picture();
}

// The widget's Qt property of a control property: the control's name in
// lower camel case, or with "control" before it where QWidget has a
// property of that name already (Enabled is controlEnabled).
QByteArray qtPropertyName(std::string_view name)
{
    QByteArray camel(name.data(), qsizetype(name.size()));
    camel[0] = char(std::tolower(static_cast<unsigned char>(camel[0])));
    if (QWidget::staticMetaObject.indexOfProperty(camel.constData()) < 0)
        return camel;
    return "control" + QByteArray(name.data(), qsizetype(name.size()));
}

// Each control property's NOTIFY signal, by Property.
const std::vector<QMetaMethod>& notifySignals()
{
    static const std::vector<QMetaMethod> notifiers = [] {
        std::vector<QMetaMethod> list;
        const QMetaObject& meta = StackletWidget::staticMetaObject;
        for (const PropertyInfo& info : properties())
            list.push_back(meta.property(meta.indexOfProperty(qtPropertyName(info.name).constData())).notifySignal());
        return list;
    }();
    return notifiers;
}

} // namespace

void notifyPropertySignal(StackletWidget& widget, std::string_view name)
{
    if (const std::optional<Property> property = findProperty(name))
        notifySignals()[size_t(*property)].invoke(&widget, Qt::DirectConnection);
}

// A getter reads the hosted control, or gives `none` without one; a setter
// creates a control first when there is none. Both hold the control through
// the call: a message box it shows runs the event loop.
#define STACKLET_PROPERTY(Type, Param, getter, setter, none, read, write)                                                    \
    Type StackletWidget::getter() const                                                                               \
    {                                                                                                                 \
        const std::shared_ptr<Stacklet> control = d->m_control;                                                       \
        return control ? Type(read) : Type(none);                                                                     \
    }                                                                                                                 \
    void StackletWidget::setter(Param value)                                                                           \
    {                                                                                                                 \
        if (const std::shared_ptr<Stacklet> control = d->ensureControl())                                             \
            write;                                                                                                    \
    }

STACKLET_PROPERTY(int, int, menusMax, setMenusMax, 0, control->MenusMax(), control->setMenusMax(value))
STACKLET_PROPERTY(int, int, menuCur, setMenuCur, 0, control->MenuCur(), control->setMenuCur(value))
STACKLET_PROPERTY(int, int, menuStartup, setMenuStartup, 0, control->MenuStartup(), control->setMenuStartup(value))
STACKLET_PROPERTY(QString, const QString&, menuCaption, setMenuCaption, QString(), toQString(control->MenuCaption()),
                  control->setMenuCaption(toUtf8(value)))
STACKLET_PROPERTY(int, int, menuItemsMax, setMenuItemsMax, 0, control->MenuItemsMax(), control->setMenuItemsMax(value))
STACKLET_PROPERTY(int, int, menuItemCur, setMenuItemCur, 0, control->MenuItemCur(), control->setMenuItemCur(value))
STACKLET_PROPERTY(QString, const QString&, menuItemCaption, setMenuItemCaption, QString(), toQString(control->MenuItemCaption()),
                  control->setMenuItemCaption(toUtf8(value)))
STACKLET_PROPERTY(QString, const QString&, menuItemKey, setMenuItemKey, QString(), toQString(control->MenuItemKey()),
                  control->setMenuItemKey(toUtf8(value)))
STACKLET_PROPERTY(QString, const QString&, menuItemTag, setMenuItemTag, QString(), toQString(control->MenuItemTag()),
                  control->setMenuItemTag(toUtf8(value)))
STACKLET_PROPERTY(QPixmap, const QPixmap&, menuItemIcon, setMenuItemIcon, QPixmap(),
                  QPixmap::fromImage(toQImage(control->MenuItemIcon())), control->setMenuItemIcon(toPicture(value)))
STACKLET_PROPERTY(QString, const QString&, menuItemPictureURL, setMenuItemPictureURL, QString(),
                  toQString(control->MenuItemPictureURL()), control->setMenuItemPictureURL(toUtf8(value)))
STACKLET_PROPERTY(QString, const QString&, toolTipText, setToolTipText, QString(), toQString(control->ToolTipText()),
                  control->setToolTipText(toUtf8(value)))
STACKLET_PROPERTY(int, int, whatsThisHelpID, setWhatsThisHelpID, 0, control->WhatsThisHelpID(),
                  control->setWhatsThisHelpID(value))
STACKLET_PROPERTY(int, int, mousePointer, setMousePointer, 0, control->MousePointer(),
                  control->setMousePointer(int16_t(std::clamp(value, -32768, 32767))))
STACKLET_PROPERTY(bool, bool, clipControls, setClipControls, false, control->ClipControls(),
                  control->setClipControls(value))
STACKLET_PROPERTY(bool, bool, controlEnabled, setControlEnabled, false, control->Enabled(), control->setEnabled(value))

#undef STACKLET_PROPERTY

void StackletWidget::refresh()
{
    if (const std::shared_ptr<Stacklet> control = d->m_control)
        control->Refresh();
}

void StackletWidget::setupCache()
{
    if (const std::shared_ptr<Stacklet> control = d->m_control)
        control->SetupCache();
}

void StackletWidget::showAboutBox()
{
    if (const std::shared_ptr<Stacklet> control = d->ensureControl())
        control->ShowAboutBox();
}

int StackletWidget::animationDuration() const
{
    return d->m_pacer.duration();
}

void StackletWidget::setAnimationDuration(int milliseconds)
{
    d->m_pacer.setDuration(milliseconds);
}

bool StackletWidget::animationsEnabled() const
{
    return d->m_pacer.enabled();
}

void StackletWidget::setAnimationsEnabled(bool enabled)
{
    d->m_pacer.setEnabled(enabled);
}

} // namespace stacklet
