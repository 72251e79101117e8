// Arbitrary text into the form reader: it reads or refuses with a placed
// message, never crashes, and what it reads writes out as a text that reads
// back to the very same text (formatting is a fixed point after one trip).

#include "persist/FormFile.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace stacklet {
namespace {

constexpr std::string_view Origin = "fuzz.json";

void require(bool holds, const char* what, const std::string& detail)
{
    if (holds)
        return;
    std::fprintf(stderr, "broken: %s\n%s\n", what, detail.c_str());
    std::abort();
}

void checkText(std::string_view text)
{
    const Result<Form> form = parseForm(text, Origin);
    if (!form.ok()) {
        require(form.error().starts_with(std::string(Origin) + ":"), "a refusal names the text", form.error());
        return;
    }
    const std::string written = formatForm(form.value());
    require(!written.empty(), "a form that reads can be written", "");
    const Result<Form> again = parseForm(written, Origin);
    require(again.ok(), "a written form reads back", again.ok() ? written : again.error() + "\n" + written);
    require(again.value().warnings.empty(), "a written form reads back without warnings",
            again.value().warnings.empty() ? "" : again.value().warnings.front());
    require(formatForm(again.value()) == written, "a written form writes the same text again", written);
}

} // namespace
} // namespace stacklet

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    stacklet::checkText(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
