// Arbitrary download targets against arbitrary base addresses. Resolving
// either refuses with a message or gives a web address with an http(s)
// scheme or a file path without NUL; a web address it gives resolves again
// to itself, so what the worker reads is what the check saw.

#include "FuzzCheck.h"

#include "platform/download/DownloadTarget.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <string_view>

namespace stacklet::fuzz {
namespace {

using download::TargetKind;

// The bases a container sets: none, a form's folder, web and file folders.
constexpr std::array<std::string_view, 5> Bases{"", "/srv/forms", "/srv/forms/", "http://example.test/forms/",
                                                "file:///srv/forms/"};

void checkResolved(std::string_view target, std::string_view base)
{
    const Result<download::DownloadTarget> resolved = download::resolveTarget(target, base);
    const std::string detail = "target \"" + std::string(target) + "\" against \"" + std::string(base) + "\"";
    if (!resolved) {
        require(!resolved.error().empty(), "a refusal says why", detail);
        return;
    }
    const download::DownloadTarget& got = resolved.value();
    require(!got.label.empty(), "a target has a label", detail);
    require(!got.address.empty() && got.address.find('\0') == std::string::npos,
            "an address is not empty and holds no NUL", detail + " -> " + got.address);
    if (got.kind == TargetKind::File)
        return;
    require(got.address.starts_with("http://") || got.address.starts_with("https://"),
            "a web address has an http(s) scheme", detail + " -> " + got.address);
    const Result<download::DownloadTarget> again = download::resolveTarget(got.address, "");
    require(again.ok() && again.value().kind == TargetKind::Web && again.value().address == got.address,
            "a web address resolves to itself", detail + " -> " + got.address);
}

} // namespace
} // namespace stacklet::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    using namespace stacklet::fuzz;
    FuzzedDataProvider data(bytes, size);
    const size_t choice = data.ConsumeIntegralInRange<size_t>(0, Bases.size());
    const std::string base = choice < Bases.size() ? std::string(Bases[choice]) : data.ConsumeRandomLengthString(256);
    const std::string target = data.ConsumeRemainingBytesAsString();
    checkResolved(target, base);
    return 0;
}
