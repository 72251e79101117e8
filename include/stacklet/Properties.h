#pragma once
// The control's properties, each described once: the name late binding,
// PropertyChanged and the property bag spell it with, its DISPID, type and
// help string, where the property bag keeps it and which property page edits
// it. The control's dispatch interface, its type library, its property bag
// and its change notifications are all read from this one table, so a
// container can find everything about a property by its id or its name.

#include "stacklet/Export.h"
#include "stacklet/platform/Dispatch.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace stacklet {

// Every property of the control, in the order of its dispatch interface.
enum class Property : uint8_t {
    MenusMax,
    MenuCur,
    MenuStartup,
    MenuCaption,
    MenuItemCaption,
    MenuItemIcon,
    MenuItemPictureURL,
    MenuItemKey,
    MenuItemTag,
    MenuItemsMax,
    MenuItemCur,
    WhatsThisHelpID,
    ToolTipText,
    MousePointer,
    Enabled,
    ClipControls,
};

// Where the property bag keeps a property's value.
enum class BagScope : uint8_t {
    None,    // not stored
    Control, // one entry, under the property's name
    Group,   // one a group: the name, then the group number ("MenuCaption2")
    Item,    // one an item: the name, the group and the item number ("MenuItemCaption23")
};

// One property as containers, designers and the type library see it.
struct PropertyInfo {
    Property id;
    // The name it is called by, told to PropertyChanged with and stored under.
    std::string_view name;
    DispId dispId;
    VarType type;
    // The type library's help string ("" for none).
    std::string_view help;
    BagScope scope;
    // The property page that edits it ("Menues", "MenuObjects",
    // "MenuItemObjects"), or "" when none does.
    std::string_view page;
};

// Every property, in Property order.
[[nodiscard]] STACKLET_EXPORT std::span<const PropertyInfo> properties();
[[nodiscard]] STACKLET_EXPORT const PropertyInfo& propertyInfo(Property property);
// The property of that name, ignoring case; nothing when the control has none.
[[nodiscard]] STACKLET_EXPORT std::optional<Property> findProperty(std::string_view name);
// The property bag key of a property for a group and an item (those its
// scope does not use are ignored): bagKey(Property::MenuItemCaption, 2, 3)
// is "MenuItemCaption23".
[[nodiscard]] STACKLET_EXPORT std::string bagKey(Property property, int32_t group = 0, int32_t item = 0);

} // namespace stacklet
