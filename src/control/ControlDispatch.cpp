// Late binding of the control's dispatch interface: every property and method
// by name and by DISPID. Values are converted to the member's type before the
// setter sees them.

#include "control/StackletPrivate.h"

#include "control/DispIds.h"

#include <array>

namespace stacklet {

namespace {

using Member = DispatchMember<Stacklet>;

// Relies on the value already holding a T, so T has to match the row's VarType: int32_t for Long,
// int16_t for Integer, bool for Boolean, std::string for String, Picture for Picture. Changing a
// row's VarType means changing the type in its setter too.
template <typename T>
T as(const Variant& value)
{
    return *value.get<T>();
}

// After the info come the getter, the plain setter, a setter that reports a status, and the method
// call; null or omitted slots are those the member lacks. The array size must follow the number of
// rows, since too large a size compiles and leaves empty rows at the end. Item properties act on
// the item the cursors address, so order matters: with three items in group 2, putting MenuCur 2
// and then MenuItemCur 3 makes MenuItemCaption address item 3, while a later put of MenuCur sets
// the item cursor back to 1.
const std::array<Member, 19> Members{{
    {{"MenusMax", DispIds::MenusMax, MemberKind::Property, VarType::Long, ""},
     [](Stacklet& c) { return Variant(c.MenusMax()); },
     [](Stacklet& c, const Variant& v) { c.setMenusMax(as<int32_t>(v)); }},
    {{"MenuCur", DispIds::MenuCur, MemberKind::Property, VarType::Long, ""},
     [](Stacklet& c) { return Variant(c.MenuCur()); },
     [](Stacklet& c, const Variant& v) { c.setMenuCur(as<int32_t>(v)); }},
    {{"MenuStartup", DispIds::MenuStartup, MemberKind::Property, VarType::Long, ""},
     [](Stacklet& c) { return Variant(c.MenuStartup()); },
     [](Stacklet& c, const Variant& v) { c.setMenuStartup(as<int32_t>(v)); }},
    {{"MenuCaption", DispIds::MenuCaption, MemberKind::Property, VarType::String, ""},
     [](Stacklet& c) { return Variant(c.MenuCaption()); },
     [](Stacklet& c, const Variant& v) { c.setMenuCaption(as<std::string>(v)); }},
    {{"MenuItemCaption", DispIds::MenuItemCaption, MemberKind::Property, VarType::String, ""},
     [](Stacklet& c) { return Variant(c.MenuItemCaption()); },
     [](Stacklet& c, const Variant& v) { c.setMenuItemCaption(as<std::string>(v)); }},
    {{"MenuItemIcon", DispIds::MenuItemIcon, MemberKind::Property, VarType::Picture, ""},
     [](Stacklet& c) { return Variant(c.MenuItemIcon()); },
     nullptr,
     [](Stacklet& c, const Variant& v) {
         // The table serves StackletPrivate::invoke alone.
         const Status put = static_cast<StackletPrivate&>(c).replaceMenuItemIcon(as<Picture>(v));
         // The plain setMenuItemIcon drops the status, so this row calls replaceMenuItemIcon to
         // let a caller learn that the picture budget refused the icon. A refused picture leaves
         // the item's icon as it was. With no current item nothing is stored, yet the put still
         // ends as Ok.
         return put ? DispStatus::Ok : DispStatus::Failed;
     }},
    {{"MenuItemPictureURL", DispIds::MenuItemPictureURL, MemberKind::Property, VarType::String, ""},
     [](Stacklet& c) { return Variant(c.MenuItemPictureURL()); },
     [](Stacklet& c, const Variant& v) { c.setMenuItemPictureURL(as<std::string>(v)); }},
    {{"MenuItemKey", DispIds::MenuItemKey, MemberKind::Property, VarType::String, ""},
     [](Stacklet& c) { return Variant(c.MenuItemKey()); },
     [](Stacklet& c, const Variant& v) { c.setMenuItemKey(as<std::string>(v)); }},
    {{"MenuItemTag", DispIds::MenuItemTag, MemberKind::Property, VarType::String, ""},
     [](Stacklet& c) { return Variant(c.MenuItemTag()); },
     [](Stacklet& c, const Variant& v) { c.setMenuItemTag(as<std::string>(v)); }},
    {{"MenuItemsMax", DispIds::MenuItemsMax, MemberKind::Property, VarType::Long, ""},
     [](Stacklet& c) { return Variant(c.MenuItemsMax()); },
     [](Stacklet& c, const Variant& v) { c.setMenuItemsMax(as<int32_t>(v)); }},
    {{"MenuItemCur", DispIds::MenuItemCur, MemberKind::Property, VarType::Long, ""},
     [](Stacklet& c) { return Variant(c.MenuItemCur()); },
     [](Stacklet& c, const Variant& v) { c.setMenuItemCur(as<int32_t>(v)); }},
    {{"WhatsThisHelpID", DispIds::WhatsThisHelpID, MemberKind::Property, VarType::Long,
      "Returns/sets an associated context number for an object."},
     [](Stacklet& c) { return Variant(c.WhatsThisHelpID()); },
     [](Stacklet& c, const Variant& v) { c.setWhatsThisHelpID(as<int32_t>(v)); }},
    {{"ToolTipText", DispIds::ToolTipText, MemberKind::Property, VarType::String,
      "Returns/sets the text displayed when the mouse is paused over the control."},
     [](Stacklet& c) { return Variant(c.ToolTipText()); },
     [](Stacklet& c, const Variant& v) { c.setToolTipText(as<std::string>(v)); }},
    {{"Refresh", DispIds::Refresh, MemberKind::Method, VarType::Empty, "Forces a complete repaint of a object."},
     nullptr,
     nullptr,
     nullptr,
     [](Stacklet& c) { c.Refresh(); }},
    {{"MousePointer", DispIds::MousePointer, MemberKind::Property, VarType::Integer,
      "Returns/sets the type of mouse pointer displayed when over part of an object."},
     [](Stacklet& c) { return Variant(c.MousePointer()); },
     [](Stacklet& c, const Variant& v) { c.setMousePointer(as<int16_t>(v)); }},
    {{"Enabled", DispIds::Enabled, MemberKind::Property, VarType::Boolean,
      "Returns/sets a value that determines whether an object can respond to user-generated events."},
     [](Stacklet& c) { return Variant(c.Enabled()); },
     [](Stacklet& c, const Variant& v) { c.setEnabled(as<bool>(v)); }},
    {{"ClipControls", DispIds::ClipControls, MemberKind::Property, VarType::Boolean,
      "Determines whether graphics methods in Paint events repaint an entire object or newly exposed areas."},
     [](Stacklet& c) { return Variant(c.ClipControls()); },
     [](Stacklet& c, const Variant& v) { c.setClipControls(as<bool>(v)); }},
    {{"ShowAboutBox", DispIds::ShowAboutBox, MemberKind::Method, VarType::Empty, ""},
     nullptr,
     nullptr,
     nullptr,
     [](Stacklet& c) { c.ShowAboutBox(); }},
    {{"SetupCache", DispIds::SetupCache, MemberKind::Method, VarType::Empty, ""},
     nullptr,
     nullptr,
     nullptr,
     [](Stacklet& c) { c.SetupCache(); }},
}};

// Has to stay below Members: objects at namespace scope in one source file are initialised in the
// order they are defined, and this one is built from those rows.
const DispatchTable<Stacklet> Table{Members};

} // namespace

// The span points into a static array, so callers may keep it after the call. Its entries stand in
// the order of the rows above.
std::span<const MemberInfo> Stacklet::members()
{
    // Built once, on the first call. The infos are copied out because a span needs them side by
    // side, while in Members each one sits between the handlers of its row.
    static const auto infos = [] {
        std::array<MemberInfo, Members.size()> list{};
        for (size_t i = 0; i < Members.size(); ++i)
            list[i] = Members[i].info;
        return list;
    }();
    return infos;
}

std::optional<DispId> StackletPrivate::idOfName(std::string_view name) const
{
    return Table.idOfName(name);
}

// Passes itself as the Stacklet the handlers receive, which is what makes the downcast in the
// MenuItemIcon row valid. The control must be owned by a shared_ptr, or shared_from_this throws
// before any handler runs.
DispStatus StackletPrivate::invoke(DispId id, InvokeKind kind, std::span<const Variant> args, Variant* result)
{
    // A put may show a message box or call the container: stay alive through it.
    const auto keepAlive = shared_from_this();
    // The status is computed before keepAlive is released, so even if the handler's outside calls
    // drop the last other owner, the control is destroyed only after the handler has returned.
    return Table.invoke(*this, id, kind, args, result);
}

} // namespace stacklet
