/*
 * Answers lookups in the type library from constant data. Class lookups walk Classes from the
 * front and return a pointer into that table, or null when nothing matches. Members come from the
 * control's own table and events from the one here, so the text that describe() prints follows
 * both.
 */
#include "stacklet/TypeLibrary.h"

#include "stacklet/Events.h"
#include "stacklet/Stacklet.h"

namespace stacklet::typelib {

namespace {

constexpr std::array<EventParameter, 2> KeyParameters{{{"KeyCode", VarType::Integer}, {"Shift", VarType::Integer}}};
constexpr std::array<EventParameter, 1> KeyPressParameters{{{"KeyAscii", VarType::Integer}}};
constexpr std::array<EventParameter, 4> MouseParameters{{
    {"Button", VarType::Integer},
    {"Shift", VarType::Integer},
    {"x", VarType::Single},
    {"y", VarType::Single},
}};
constexpr std::array<EventParameter, 2> MenuItemClickParameters{
    {{"MenuNumber", VarType::Long}, {"MenuItem", VarType::Long}}};

// The table order is the order in which describe() prints the events. The array size is written
// out: a new entry needs 13 raised, and a size raised without an entry would leave an empty event
// at the end.
constexpr std::array<EventInfo, 13> Events{{
    {"Show", Event::Show, {}},
    {"Resize", Event::Resize, {}},
    {"Hide", Event::Hide, {}},
    {"Click", Event::Click, {}},
    {"DblClick", Event::DblClick, {}},
    {"KeyDown", Event::KeyDown, KeyParameters},
    {"KeyPress", Event::KeyPress, KeyPressParameters},
    {"KeyUp", Event::KeyUp, KeyParameters},
    {"MouseDown", Event::MouseDown, MouseParameters},
    {"MouseMove", Event::MouseMove, MouseParameters},
    {"MouseUp", Event::MouseUp, MouseParameters},
    {"Paint", Event::Paint, {}},
    {"MenuItemClick", Event::MenuItemClick, MenuItemClickParameters},
}};

} // namespace

const ClassInfo* findClass(const Guid& clsid)
{
    for (const ClassInfo& info : Classes)
        if (info.clsid == clsid)
            return &info;
    return nullptr;
}

const ClassInfo* findClass(std::string_view progId)
{
    for (const ClassInfo& info : Classes)
        if (sameName(info.progId, progId))
            return &info;
    return nullptr;
}

std::span<const MemberInfo> stackletMembers()
{
    return Stacklet::members();
}

std::span<const EventInfo> stackletEvents()
{
    return Events;
}

} // namespace stacklet::typelib
