// The type library as text: what `stacklet typelib` prints.
//
//   library StackletLib 1.0 {GUID}
//   class Stacklet {GUID} StackletLib.Stacklet control
//     default _Stacklet
//     events  __Stacklet
//   interface _Stacklet {GUID} dispatch
//     0x6803000F  property  MenusMax  Long
//     ...
// Members are one line each: DISPID in hexadecimal (as the 32-bit pattern, so
// -552 reads 0xFFFFFDD8), kind, name, type and the help string in quotes.

#include "stacklet/TypeLibrary.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace stacklet::typelib {

namespace {

std::string hexId(DispId id)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", uint32_t(id));
    return text;
}

std::string padded(std::string_view text, size_t width)
{
    std::string out(text);
    if (out.size() < width)
        out.append(width - out.size(), ' ');
    return out;
}

std::string_view kindText(ClassKind kind)
{
    return kind == ClassKind::Control ? "control" : "property page";
}

std::string_view kindText(MemberKind kind)
{
    return kind == MemberKind::Property ? "property" : "method";
}

// A method without a result shows no type.
std::string_view memberType(const MemberInfo& member)
{
    return member.type == VarType::Empty ? "" : typeName(member.type);
}

std::string parameterList(const EventInfo& event)
{
    std::string list = "(";
    for (const EventParameter& parameter : event.parameters) {
        if (list.size() > 1)
            list += ", ";
        list += "ByRef " + std::string(parameter.name) + " As " + std::string(typeName(parameter.type));
    }
    return list + ")";
}

struct Line {
    DispId id;
    std::string_view kind;
    std::string_view name;
    std::string type;
    std::string_view help;
};

// One table per interface, its name column as wide as its longest name.
void appendMembers(std::string& out, std::span<const Line> lines)
{
    size_t nameWidth = 0;
    size_t typeWidth = 0;
    for (const Line& line : lines) {
        nameWidth = std::max(nameWidth, line.name.size());
        typeWidth = std::max(typeWidth, line.type.size());
    }
    for (const Line& line : lines) {
        std::string text = "  " + hexId(line.id) + "  " + padded(line.kind, 8) + "  " + padded(line.name, nameWidth) +
                           "  " + padded(line.type, typeWidth);
        if (!line.help.empty())
            text += "  \"" + std::string(line.help) + "\"";
        text.erase(text.find_last_not_of(' ') + 1);
        out += text + "\n";
    }
}

void appendInterface(std::string& out, const InterfaceInfo& info, std::string_view role)
{
    out += "interface " + std::string(info.name) + " " + info.iid.toString() + " " + std::string(role) + "\n";
}

} // namespace

std::string describe()
{
    std::string out = "library " + std::string(LibraryName) + " " + std::to_string(LibraryVersion.major) + "." +
                      std::to_string(LibraryVersion.minor) + " " + LibraryId.toString() + "\n";

    for (const ClassInfo& info : Classes) {
        out += "class " + std::string(info.name) + " " + info.clsid.toString() + " " + std::string(info.progId) + " " +
               std::string(kindText(info.kind)) + "\n";
        if (info.defaultInterface)
            out += "  default " + std::string(info.defaultInterface->name) + "\n";
        if (info.eventInterface)
            out += "  events  " + std::string(info.eventInterface->name) + "\n";
    }

    std::vector<Line> lines;
    for (const MemberInfo& member : stackletMembers())
        lines.push_back({member.id, kindText(member.kind), member.name, std::string(memberType(member)), member.help});
    appendInterface(out, StackletInterface, "dispatch");
    appendMembers(out, lines);

    lines.clear();
    for (const EventInfo& event : stackletEvents())
        lines.push_back({event.id, "event", event.name, parameterList(event), ""});
    appendInterface(out, StackletEvents, "events");
    appendMembers(out, lines);
    return out;
}

} // namespace stacklet::typelib
