/*
 * Turns the registry's JSON text into class entries and back. parseRegistry parses the text,
 * parseDocument checks the format and version before it looks at the list, and parseEntry reads
 * one entry with the help of text and guid. The first problem ends the reading with an error and
 * no entries; the `where` passed down lets the message name the file and the entry. formatRegistry
 * writes the layout that parseRegistry expects.
 */
#include "platform/registry/RegistryFile.h"

#include <nlohmann/json.hpp>

#include <charconv>

namespace stacklet {

namespace {

// Keeps members in the order written, so the file reads format, version, then classes.
using Json = nlohmann::ordered_json;

constexpr std::string_view Format = "stacklet-registry";
// Written to the file and compared for equality when reading, so a file with a lower number is
// refused just like one with a higher.
constexpr int FormatVersion = 1;

// "MAJOR.MINOR", each a decimal number of 16 bits.
std::optional<std::pair<uint16_t, uint16_t>> parseVersion(std::string_view text)
{
    const size_t dot = text.find('.');
    if (dot == std::string_view::npos)
        return std::nullopt;
    uint16_t major = 0;
    uint16_t minor = 0;
    const char* end = text.data() + text.size();
    // from_chars stops at the first character that is no digit, so the end pointers are compared
    // too: "1x.0" and "1.0.2" are refused. "65536.0" fails as out of range, and "1." because no
    // digit follows the point.
    const auto first = std::from_chars(text.data(), text.data() + dot, major);
    const auto second = std::from_chars(text.data() + dot + 1, end, minor);
    if (dot == 0 || first.ec != std::errc() || first.ptr != text.data() + dot || second.ec != std::errc() ||
        second.ptr != end)
        return std::nullopt;
    return std::pair{major, minor};
}

// A string member of an entry; the error names the member.
Result<std::string> text(const Json& entry, const char* name, const std::string& where)
{
    const auto member = entry.find(name);
    if (member == entry.end() || !member->is_string())
        return Error{where + ": \"" + name + "\" is missing or not a string"};
    return member->get<std::string>();
}

Result<Guid> guid(const Json& entry, const char* name, const std::string& where)
{
    Result<std::string> value = text(entry, name, where);
    if (!value)
        return Error{value.error()};
    const std::optional<Guid> parsed = Guid::parse(value.value());
    if (!parsed)
        return Error{where + ": \"" + name + "\" is not a braced GUID: \"" + value.value() + "\""};
    return *parsed;
}

// Members other than the five read here are ignored, so they are gone once the registry is written
// again.
Result<ClassEntry> parseEntry(const Json& json, const std::string& where)
{
    // Without this check a number or a list would be reported as an entry without a clsid, because
    // find on a value that is not an object finds nothing.
    if (!json.is_object())
        return Error{where + ": not an object"};
    Result<Guid> clsid = guid(json, "clsid", where);
    if (!clsid)
        return Error{clsid.error()};
    Result<std::string> progId = text(json, "progId", where);
    if (!progId)
        return Error{progId.error()};
    Result<std::string> library = text(json, "library", where);
    if (!library)
        return Error{library.error()};
    Result<Guid> typeLibrary = guid(json, "typeLibrary", where);
    if (!typeLibrary)
        return Error{typeLibrary.error()};
    Result<std::string> version = text(json, "typeLibraryVersion", where);
    if (!version)
        return Error{version.error()};
    const auto numbers = parseVersion(version.value());
    if (!numbers)
        return Error{where + ": \"typeLibraryVersion\" is not MAJOR.MINOR: \"" + version.value() + "\""};
    // The values follow the order of ClassEntry's members. Name and library are both strings, so
    // the compiler would not notice if they were swapped.
    return ClassEntry{clsid.value(),       std::move(progId).value(), std::move(library).value(),
                      typeLibrary.value(), numbers->first,             numbers->second};
}

Result<std::vector<ClassEntry>> parseDocument(const Json& json, const std::string& file)
{
    const auto format = json.find("format");
    // A JSON value of another type is simply unequal to the text, so "format": 5 is refused here
    // without a type check.
    if (format == json.end() || *format != Format)
        return Error{file + ": not a class registry (\"format\" is not \"" + std::string(Format) + "\")"};
    const auto version = json.find("version");
    // The string "1" is not the number 1 and is refused; dump shows it with its quotes, which
    // makes the cause visible.
    if (version == json.end() || *version != FormatVersion)
        return Error{file + ": registry version " + (version == json.end() ? "missing" : version->dump()) +
                     ", this library reads version " + std::to_string(FormatVersion)};
    const auto classes = json.find("classes");
    if (classes == json.end() || !classes->is_array())
        return Error{file + ": \"classes\" is missing or not a list"};

    std::vector<ClassEntry> entries;
    for (size_t i = 0; i < classes->size(); ++i) {
        Result<ClassEntry> entry = parseEntry((*classes)[i], file + ": entry " + std::to_string(i + 1));
        // One bad entry refuses the whole file. If it were skipped, the next change would write
        // the list back without it.
        if (!entry)
            return Error{entry.error()};
        entries.push_back(std::move(entry).value());
    }
    return entries;
}

} // namespace

Result<std::vector<ClassEntry>> parseRegistry(std::string_view text, const std::string& file)
{
    Json json;
    // parse_error derives from Json::exception, so it must be caught first; it is the one that
    // knows the byte.
    try {
        json = Json::parse(text);
    } catch (const Json::parse_error& error) {
        return Error{file + ": not JSON at byte " + std::to_string(error.byte) + ": " + error.what()};
    } catch (const Json::exception& error) {
        // A number too large for any JSON number type.
        return Error{file + ": " + error.what()};
    }
    if (!json.is_object())
        return Error{file + ": not a class registry (not a JSON object)"};
    return parseDocument(json, file);
}

Result<std::string> formatRegistry(std::span<const ClassEntry> entries)
{
    // Made an array explicitly: a default Json is null, and with no entries the file would hold
    // "classes": null, which parseDocument refuses.
    Json classes = Json::array();
    // nlohmann makes an object of a braced list whose items are all pairs starting with a string.
    // An item of another shape would turn the whole entry into a JSON array.
    for (const ClassEntry& entry : entries)
        classes.push_back({
            {"clsid", entry.clsid.toString()},
            {"progId", entry.progId},
            {"library", entry.libraryPath},
            {"typeLibrary", entry.typeLibrary.toString()},
            {"typeLibraryVersion", std::to_string(entry.versionMajor) + "." + std::to_string(entry.versionMinor)},
        });
    Json json = Json::object();
    json["format"] = Format;
    json["version"] = FormatVersion;
    json["classes"] = std::move(classes);
    try {
        // Indented by two spaces; dump does not end the text with a newline, so one is added.
        return json.dump(2) + "\n";
    } catch (const Json::type_error& error) {
        // Text that is not UTF-8: a path of bytes JSON cannot carry.
        return Error{std::string("the registry cannot hold an entry: ") + error.what()};
    }
}

} // namespace stacklet
