// Arbitrary text as the class registry's file, and as a GUID. The reader
// takes the file or refuses it naming the file; what it takes writes out and
// reads back to the same entries. A GUID that parses writes back as the same
// text in upper case, and every GUID written parses back to itself.

#include "FuzzCheck.h"

#include "platform/registry/RegistryFile.h"
#include "stacklet/platform/Guid.h"

#include <cstring>

namespace stacklet::fuzz {
namespace {

const std::string File = "fuzz-registry.json";

std::string upperCase(std::string_view text)
{
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return upper;
}

void checkRegistry(std::string_view text)
{
    const Result<std::vector<ClassEntry>> entries = parseRegistry(text, File);
    if (!entries) {
        require(entries.error().starts_with(File + ": "), "a refusal names the file", entries.error());
        return;
    }
    const Result<std::string> written = formatRegistry(entries.value());
    require(written.ok(), "entries that read write out", written.ok() ? "" : written.error());
    const Result<std::vector<ClassEntry>> again = parseRegistry(written.value(), File);
    require(again.ok(), "a written registry reads back", again.ok() ? written.value() : again.error());
    require(again.value() == entries.value(), "a written registry reads back the same entries", written.value());
}

void checkGuid(std::string_view text)
{
    const std::optional<Guid> guid = Guid::parse(text);
    if (guid) {
        require(guid->toString() == upperCase(text), "a GUID writes back as it was read", std::string(text));
        return;
    }
    // Bytes of any kind as the GUID's fields.
    if (text.size() < sizeof(Guid::data1) + sizeof(Guid::data2) + sizeof(Guid::data3) + 8)
        return;
    Guid made;
    std::memcpy(&made.data1, text.data(), 4);
    std::memcpy(&made.data2, text.data() + 4, 2);
    std::memcpy(&made.data3, text.data() + 6, 2);
    std::memcpy(made.data4.data(), text.data() + 8, 8);
    const std::optional<Guid> back = Guid::parse(made.toString());
    require(back && *back == made, "a written GUID parses back to itself", made.toString());
}

} // namespace
} // namespace stacklet::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    stacklet::fuzz::checkRegistry(text);
    stacklet::fuzz::checkGuid(text);
    return 0;
}
