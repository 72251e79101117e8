// The table of the control's members and stored values. A row says all there
// is to know of a property outside its setter's logic: name, DISPID, type,
// help string, getter and setter, where the property bag writes it with which
// defaults and how a read applies it, and the page that edits it.
//
// The bag's order is the rows' BagEntry (place, then order): Enabled,
// ToolTipText, WhatsThisHelpID, MenusMax, MenuCur, MenuStartup; for each
// group MenuCaption and MenuItemsMax, then for each of its items the picture
// or its address, MenuItemCaption, MenuItemKey, MenuItemTag; then
// MenuItemIcon0, MousePointer, AutoRedraw and ClipControls.

#include "control/ControlMembers.h"

#include "control/StackletPrivate.h"
#include "model/Menus.h"
#include "persist/BagKeys.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <vector>

namespace stacklet {

namespace {

using S = StackletPrivate;
using Kind = StoredDefault::Kind;

template <typename T>
T as(const Variant& value)
{
    return *value.get<T>();
}

constexpr StoredDefault number(int32_t n)
{
    return {Kind::Number, n, {}};
}
constexpr StoredDefault text(std::string_view t)
{
    return {Kind::Text, 0, t};
}
constexpr StoredDefault boolean(bool b)
{
    return {Kind::Boolean, b ? 1 : 0, {}};
}
constexpr StoredDefault NoPicture{Kind::NoPicture, 0, {}};
constexpr size_t PropertyCount = size_t(Property::ClipControls) + 1;
constexpr StoredDefault DefaultIcon{Kind::DefaultIcon, 0, {}};

constexpr MemberInfo property(std::string_view name, DispId id, VarType type, std::string_view help = "")
{
    return {name, id, MemberKind::Property, type, help};
}
constexpr MemberInfo method(std::string_view name, DispId id, std::string_view help = "")
{
    return {name, id, MemberKind::Method, VarType::Empty, help};
}

} // namespace

// StackletPrivate's friend: the rows reach the fields the bag reads into.
class ControlMembers {
public:
    static constexpr size_t RowCount = 21;
    static const std::array<MemberRow, RowCount>& rows();
};

const std::array<MemberRow, ControlMembers::RowCount>& ControlMembers::rows()
{
    static constexpr std::array<MemberRow, RowCount> Rows{{
        {.property = Property::MenusMax,
         .info = property("MenusMax", 0x6803000F, VarType::Long),
         .get = [](S& c) { return Variant(c.MenusMax()); },
         .put = [](S& c, const Variant& v) { c.setMenusMax(as<int32_t>(v)); },
         .bag = {.place = BagPlace::Head, .order = 4, .writeDefault = number(1), .readDefault = number(1)},
         .page = "Menues"},
        {.property = Property::MenuCur,
         .info = property("MenuCur", 0x6803000E, VarType::Long),
         .get = [](S& c) { return Variant(c.MenuCur()); },
         .put = [](S& c, const Variant& v) { c.setMenuCur(as<int32_t>(v)); },
         .bag = {.place = BagPlace::Head, .order = 5, .writeDefault = number(1), .readDefault = number(1)},
         .page = "Menues"},
        {.property = Property::MenuStartup,
         .info = property("MenuStartup", 0x6803000D, VarType::Long),
         .get = [](S& c) { return Variant(c.MenuStartup()); },
         .put = [](S& c, const Variant& v) { c.setMenuStartup(as<int32_t>(v)); },
         .bag = {.place = BagPlace::Head, .order = 6, .writeDefault = number(1), .readDefault = number(1)},
         .page = "Menues"},
        {.property = Property::MenuCaption,
         .info = property("MenuCaption", 0x6803000C, VarType::String),
         .get = [](S& c) { return Variant(c.MenuCaption()); },
         .put = [](S& c, const Variant& v) { c.setMenuCaption(as<std::string>(v)); },
         // The group's own caption: the property's field is a cache of the current group's.
         .bag = {.place = BagPlace::Group,
                 .order = 1,
                 .writeDefault = text("Menu"),
                 .readDefault = text("Menu"),
                 .written = [](S& c) { return Variant(c.currentGroup()->Caption()); }},
         .page = "MenuObjects"},
        {.property = Property::MenuItemCaption,
         .info = property("MenuItemCaption", 0x6803000B, VarType::String),
         .get = [](S& c) { return Variant(c.MenuItemCaption()); },
         .put = [](S& c, const Variant& v) { c.setMenuItemCaption(as<std::string>(v)); },
         .bag = {.place = BagPlace::Item,
                 .order = 2,
                 .writeDefault = text("Item"),
                 .readDefault = text("Item"),
                 .read = [](S& c, const Variant& v) { c.setMenuItemCaption(as<std::string>(v)); }},
         .page = "MenuItemObjects"},
        {.property = Property::MenuItemIcon,
         .info = property("MenuItemIcon", 0x6803000A, VarType::Picture),
         .get = [](S& c) { return Variant(c.MenuItemIcon()); },
         .putRef = [](S& c, const Variant& v) {
             return c.replaceMenuItemIcon(as<Picture>(v)) ? DispStatus::Ok : DispStatus::Failed;
         },
         .bag = {.place = BagPlace::Item,
                 .order = 1,
                 .condition = BagCondition::Pictures,
                 .writeDefault = NoPicture,
                 .readDefault = DefaultIcon,
                 .read = [](S& c, const Variant& v) { c.setMenuItemIcon(as<Picture>(v)); }},
         .page = "MenuItemObjects"},
        {.property = Property::MenuItemPictureURL,
         .info = property("MenuItemPictureURL", 0x68030009, VarType::String),
         .get = [](S& c) { return Variant(c.MenuItemPictureURL()); },
         .put = [](S& c, const Variant& v) { c.setMenuItemPictureURL(as<std::string>(v)); },
         .bag = {.place = BagPlace::Item,
                 .order = 1,
                 .condition = BagCondition::Addresses,
                 .writeDefault = text(""),
                 .readDefault = text(""),
                 .read = [](S& c, const Variant& v) { c.setMenuItemPictureURL(as<std::string>(v)); }}},
        {.property = Property::MenuItemKey,
         .info = property("MenuItemKey", 0x68030008, VarType::String),
         .get = [](S& c) { return Variant(c.MenuItemKey()); },
         .put = [](S& c, const Variant& v) { c.setMenuItemKey(as<std::string>(v)); },
         .bag = {.place = BagPlace::Item,
                 .order = 3,
                 .writeDefault = text(""),
                 .readDefault = text(""),
                 .read = [](S& c, const Variant& v) { c.setMenuItemKey(as<std::string>(v)); }},
         .page = "MenuItemObjects"},
        {.property = Property::MenuItemTag,
         .info = property("MenuItemTag", 0x68030007, VarType::String),
         .get = [](S& c) { return Variant(c.MenuItemTag()); },
         .put = [](S& c, const Variant& v) { c.setMenuItemTag(as<std::string>(v)); },
         .bag = {.place = BagPlace::Item,
                 .order = 4,
                 .writeDefault = text(""),
                 .readDefault = text(""),
                 .read = [](S& c, const Variant& v) { c.setMenuItemTag(as<std::string>(v)); }},
         .page = "MenuItemObjects"},
        {.property = Property::MenuItemsMax,
         .info = property("MenuItemsMax", 0x68030006, VarType::Long),
         .get = [](S& c) { return Variant(c.MenuItemsMax()); },
         .put = [](S& c, const Variant& v) { c.setMenuItemsMax(as<int32_t>(v)); },
         // The group's own count, which the field only follows.
         .bag = {.place = BagPlace::Group,
                 .order = 2,
                 .writeDefault = number(1),
                 .readDefault = number(1),
                 .written = [](S& c) { return Variant(c.currentGroup()->MenuItemCount()); }},
         .page = "MenuObjects"},
        {.property = Property::MenuItemCur,
         .info = property("MenuItemCur", 0x68030005, VarType::Long),
         .get = [](S& c) { return Variant(c.MenuItemCur()); },
         .put = [](S& c, const Variant& v) { c.setMenuItemCur(as<int32_t>(v)); },
         .page = "MenuObjects"},
        {.property = Property::WhatsThisHelpID,
         .info = property("WhatsThisHelpID", 0x68030004, VarType::Long,
                          "Returns/sets an associated context number for an object."),
         .get = [](S& c) { return Variant(c.WhatsThisHelpID()); },
         .put = [](S& c, const Variant& v) { c.setWhatsThisHelpID(as<int32_t>(v)); },
         .bag = {.place = BagPlace::Head,
                 .order = 3,
                 .writeDefault = number(0),
                 .readDefault = number(0),
                 .read = [](S& c, const Variant& v) { c.m_WhatsThisHelpID = as<int32_t>(v); }}},
        {.property = Property::ToolTipText,
         .info = property("ToolTipText", 0x68030003, VarType::String,
                          "Returns/sets the text displayed when the mouse is paused over the control."),
         .get = [](S& c) { return Variant(c.ToolTipText()); },
         .put = [](S& c, const Variant& v) { c.setToolTipText(as<std::string>(v)); },
         .bag = {.place = BagPlace::Head,
                 .order = 2,
                 .writeDefault = text(""),
                 .readDefault = text(""),
                 .read = [](S& c, const Variant& v) { c.m_ToolTipText = as<std::string>(v); }}},
        {.info = method("Refresh", 0x60030021, "Forces a complete repaint of a object."),
         .call = [](S& c) { c.Refresh(); }},
        {.property = Property::MousePointer,
         .info = property("MousePointer", 0x68030002, VarType::Integer,
                          "Returns/sets the type of mouse pointer displayed when over part of an object."),
         .get = [](S& c) { return Variant(c.MousePointer()); },
         .put = [](S& c, const Variant& v) { c.setMousePointer(as<int16_t>(v)); },
         .bag = {.place = BagPlace::Tail,
                 .order = 2,
                 .writeDefault = number(0),
                 .readDefault = number(0),
                 .read = [](S& c, const Variant& v) { c.m_MousePointer = as<int16_t>(v); }}},
        {.property = Property::Enabled,
         .info = property("Enabled", 0x68030001, VarType::Boolean,
                          "Returns/sets a value that determines whether an object can respond to user-generated "
                          "events."),
         .get = [](S& c) { return Variant(c.Enabled()); },
         .put = [](S& c, const Variant& v) { c.setEnabled(as<bool>(v)); },
         .bag = {.place = BagPlace::Head,
                 .order = 1,
                 .writeDefault = boolean(false),
                 .readDefault = boolean(false),
                 .read = [](S& c, const Variant& v) { c.m_Enabled = as<bool>(v); }}},
        {.property = Property::ClipControls,
         .info = property("ClipControls", 0x68030000, VarType::Boolean,
                          "Determines whether graphics methods in Paint events repaint an entire object or newly "
                          "exposed areas."),
         .get = [](S& c) { return Variant(c.ClipControls()); },
         .put = [](S& c, const Variant& v) { c.setClipControls(as<bool>(v)); },
         .bag = {.place = BagPlace::Tail,
                 .order = 4,
                 .writeDefault = boolean(false),
                 .readDefault = boolean(false),
                 .read = [](S& c, const Variant& v) { c.m_ClipControls = as<bool>(v); }}},
        {.info = method("ShowAboutBox", -552), // the standard about-box DISPID
         .call = [](S& c) { c.ShowAboutBox(); }},
        {.info = method("SetupCache", 0x6003001E), .call = [](S& c) { c.SetupCache(); }},
        // Written with itself as the default, so a bag that leaves defaults
        // out never holds it; one that does gives the default icon back.
        {.member = false,
         .info = property("MenuItemIcon0", 0, VarType::Picture),
         .bag = {.place = BagPlace::Tail,
                 .order = 1,
                 .writeDefault = DefaultIcon,
                 .readDefault = NoPicture,
                 .written = [](S& c) { return Variant(c.m_DefaultItemIcon); }}},
        {.member = false,
         .info = property("AutoRedraw", 0, VarType::Boolean),
         .bag = {.place = BagPlace::Tail,
                 .order = 3,
                 .writeDefault = boolean(false),
                 .readDefault = boolean(false),
                 .written = [](S& c) { return Variant(c.m_AutoRedraw); },
                 .read = [](S& c, const Variant& v) { c.m_AutoRedraw = as<bool>(v); }}},
    }};
    return Rows;
}

std::span<const MemberRow> memberRows()
{
    return ControlMembers::rows();
}

const MemberRow& rowOf(Property property)
{
    static const auto byProperty = [] {
        std::array<const MemberRow*, PropertyCount> list{};
        for (const MemberRow& row : memberRows())
            if (row.property)
                list[size_t(*row.property)] = &row;
        return list;
    }();
    return *byProperty[size_t(property)];
}

const MemberRow& storedRow(std::string_view key)
{
    const auto rows = memberRows();
    const auto found =
        std::find_if(rows.begin(), rows.end(), [&](const MemberRow& row) { return row.info.name == key; });
    assert(found != rows.end() && found->bag.place != BagPlace::None);
    return *found;
}

std::span<const MemberRow* const> bagRows(BagPlace place)
{
    static const auto byPlace = [] {
        std::array<std::vector<const MemberRow*>, size_t(BagPlace::Tail) + 1> lists;
        for (const MemberRow& row : memberRows())
            lists[size_t(row.bag.place)].push_back(&row);
        for (auto& list : lists)
            std::stable_sort(list.begin(), list.end(),
                             [](const MemberRow* a, const MemberRow* b) { return a->bag.order < b->bag.order; });
        return lists;
    }();
    return byPlace[size_t(place)];
}

std::string bagKeyOf(const MemberRow& row, int32_t g, int32_t i)
{
    switch (row.bag.place) {
    case BagPlace::Group:
        return BagKeys::group(row.info.name, g);
    case BagPlace::Item:
        return BagKeys::item(row.info.name, g, i);
    case BagPlace::None:
    case BagPlace::Head:
    case BagPlace::Tail:
        break;
    }
    return std::string(row.info.name);
}

Variant defaultValue(const MemberRow& row, const StoredDefault& stored, const StackletPrivate& control)
{
    switch (stored.kind) {
    case Kind::Number:
        return row.info.type == VarType::Integer ? Variant(int16_t(stored.number)) : Variant(stored.number);
    case Kind::Text:
        return Variant(std::string(stored.text));
    case Kind::Boolean:
        return Variant(stored.number != 0);
    case Kind::NoPicture:
        return Variant(Picture());
    case Kind::DefaultIcon:
        return Variant(control.DefaultItemIcon());
    }
    return Variant();
}

std::span<const DispatchMember<StackletPrivate>> dispatchMembers()
{
    static const auto members = [] {
        std::vector<DispatchMember<StackletPrivate>> list;
        for (const MemberRow& row : memberRows())
            if (row.member)
                list.push_back({row.info, row.get, row.put, row.putRef, row.call});
        return list;
    }();
    return members;
}

// The public table.

std::span<const PropertyInfo> properties()
{
    static const auto infos = [] {
        std::vector<PropertyInfo> list;
        for (const MemberRow& row : memberRows()) {
            if (!row.property)
                continue;
            const BagScope scope = row.bag.place == BagPlace::Group  ? BagScope::Group
                                   : row.bag.place == BagPlace::Item ? BagScope::Item
                                   : row.bag.place == BagPlace::None ? BagScope::None
                                                                     : BagScope::Control;
            list.push_back({*row.property, row.info.name, row.info.id, row.info.type, row.info.help, scope, row.page});
        }
        return list;
    }();
    return infos;
}

const PropertyInfo& propertyInfo(Property property)
{
    return properties()[size_t(property)];
}

std::optional<Property> findProperty(std::string_view name)
{
    for (const PropertyInfo& info : properties())
        if (sameName(info.name, name))
            return info.id;
    return std::nullopt;
}

std::string bagKey(Property property, int32_t group, int32_t item)
{
    return bagKeyOf(rowOf(property), group, item);
}

} // namespace stacklet
