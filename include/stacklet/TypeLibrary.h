#pragma once
// The fixed identity of the library StackletLib: its version, its classes
// with their ProgIDs and its two interfaces, each under a GUID of its own.
// Containers, designers and registrations depend on these values: they never
// change, and a new class or interface gets a new GUID.
//
// The default interface _Stacklet is the control's dispatch table itself
// (Stacklet::members()); the event interface __Stacklet is described here.

#include "stacklet/Export.h"
#include "stacklet/platform/Dispatch.h"
#include "stacklet/platform/Guid.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace stacklet::typelib {

// A type library's version (not the package's: see <stacklet/Version.h>).
struct STACKLET_EXPORT Version {
    // The major and minor version numbers.
    uint16_t major{0};
    uint16_t minor{0};
};

// The type library's name, version and id.
STACKLET_EXPORT inline constexpr std::string_view LibraryName = "StackletLib";
// Version 1.0.
STACKLET_EXPORT inline constexpr Version LibraryVersion{1, 0};
// The library's id.
STACKLET_EXPORT inline constexpr Guid LibraryId{0x5B632D18, 0x12B1, 0x41C7,
                                                {0xA8, 0xF0, 0x6F, 0xA9, 0x3A, 0x2D, 0x76, 0x18}};

// An interface of the library: its name and id.
struct STACKLET_EXPORT InterfaceInfo {
    // The interface's name and its id.
    std::string_view name;
    Guid iid;
};

// The control's dispatch interface: properties and methods.
STACKLET_EXPORT inline constexpr InterfaceInfo StackletInterface{
    "_Stacklet", {0x8BE4A009, 0xC5AF, 0x49C2, {0x9E, 0x2B, 0x61, 0x8C, 0x97, 0xDB, 0xEC, 0x08}}};
// The control's event interface: what it raises to its container.
STACKLET_EXPORT inline constexpr InterfaceInfo StackletEvents{
    "__Stacklet", {0x5AC0E230, 0xAA42, 0x4652, {0x84, 0xC9, 0x6E, 0xBC, 0x29, 0x78, 0xB0, 0x28}}};

// What a class's objects are.
enum class ClassKind { Control, PropertyPage };

// A creatable class: its names, id, kind and interfaces.
struct STACKLET_EXPORT ClassInfo {
    std::string_view name;   // as the type library names it
    Guid clsid;              // its class id
    std::string_view progId; // "StackletLib.NAME", for the class registry
    // A control or a property page.
    ClassKind kind;
    // Null for the property pages, which a frame drives through their page code.
    const InterfaceInfo* defaultInterface;
    const InterfaceInfo* eventInterface; // null for the property pages
};

// Every creatable class, the control first, then its pages in the order the
// control names them.
STACKLET_EXPORT inline constexpr std::array<ClassInfo, 4> Classes{{
    {"Stacklet",
     {0x406A0A5C, 0x1C2E, 0x49EB, {0xB8, 0xB0, 0xC2, 0x17, 0x30, 0xCC, 0xEA, 0x70}},
     "StackletLib.Stacklet",
     ClassKind::Control,
     &StackletInterface,
     &StackletEvents},
    {"Menues",
     {0x3390B54C, 0x1ADA, 0x4617, {0x9F, 0xBA, 0xB0, 0xA5, 0x87, 0xAB, 0xFA, 0xDA}},
     "StackletLib.Menues",
     ClassKind::PropertyPage,
     nullptr,
     nullptr},
    {"MenuObjects",
     {0xF3DE49C7, 0x237B, 0x474D, {0x92, 0x32, 0x71, 0x5C, 0xD1, 0x27, 0x47, 0xA9}},
     "StackletLib.MenuObjects",
     ClassKind::PropertyPage,
     nullptr,
     nullptr},
    {"MenuItemObjects",
     {0x3701EDF3, 0xD646, 0x42C3, {0x80, 0x69, 0x4B, 0x8E, 0xBF, 0x92, 0xC3, 0xCB}},
     "StackletLib.MenuItemObjects",
     ClassKind::PropertyPage,
     nullptr,
     nullptr},
}};

// The control's class.
STACKLET_EXPORT inline constexpr const ClassInfo& StackletClass = Classes[0];

// The class of that id or ProgID (ProgIDs ignore case); null when the library has none.
[[nodiscard]] STACKLET_EXPORT const ClassInfo* findClass(const Guid& clsid);
[[nodiscard]] STACKLET_EXPORT const ClassInfo* findClass(std::string_view progId);

// The members of _Stacklet: the control's own dispatch table.
[[nodiscard]] STACKLET_EXPORT std::span<const MemberInfo> stackletMembers();

// An event's parameter; every one is passed by reference.
struct STACKLET_EXPORT EventParameter {
    // The parameter's name and its type.
    std::string_view name;
    VarType type;
};

// An event of __Stacklet: its name, DISPID and parameters.
struct STACKLET_EXPORT EventInfo {
    // The event's name, its DISPID and its parameters in order.
    std::string_view name;
    DispId id;
    std::span<const EventParameter> parameters;
};

// The thirteen events of __Stacklet in DISPID order (1 to 13).
[[nodiscard]] STACKLET_EXPORT std::span<const EventInfo> stackletEvents();

// The whole library as text for people: its name, version and id, each class
// with its id, ProgID and interfaces, each interface with its members.
[[nodiscard]] STACKLET_EXPORT std::string describe();

} // namespace stacklet::typelib
