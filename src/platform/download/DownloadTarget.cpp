#include "platform/download/DownloadTarget.h"

#include "platform/download/CurlLibrary.h"
#include "stacklet/platform/Ascii.h"

#include <memory>

namespace stacklet::download {

namespace {

struct UrlFree {
    const CurlLibrary* curl;
    void operator()(CURLU* url) const { curl->urlCleanup(url); }
};
using Url = std::unique_ptr<CURLU, UrlFree>;

// A new URL handle of `curl`; null without memory.
Url newUrl(const CurlLibrary& curl)
{
    return Url(curl.url(), UrlFree{&curl});
}

bool isAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The scheme before the first ':', lower-cased; empty for a plain path. A
// scheme has at least two characters, so "c:" is never taken for one.
std::string schemeOf(std::string_view address)
{
    if (address.empty() || !isAsciiLetter(address[0]))
        return {};
    size_t end = 1;
    while (end < address.size() && (isAsciiLetter(address[end]) || (address[end] >= '0' && address[end] <= '9') ||
                                    address[end] == '+' || address[end] == '-' || address[end] == '.'))
        ++end;
    if (end < 2 || end >= address.size() || address[end] != ':')
        return {};
    return asciiLower(address.substr(0, end));
}

// A part of a parsed URL, or empty when it has none.
std::string urlPart(const CurlLibrary& curl, CURLU* url, CURLUPart part, unsigned flags, CURLUcode& code)
{
    char* text = nullptr;
    code = curl.urlGet(url, part, &text, flags);
    std::string value = text ? text : "";
    curl.free(text);
    return value;
}

Error malformed(const CurlLibrary& curl, std::string_view label, CURLUcode code)
{
    return Error{std::string(label) + ": malformed address (" + curl.urlStrerror(code) + ")"};
}

// A parsed web address in libcurl's normal form, parsed again until it comes
// out as it went in. libcurl's normal form is not always its own normal form:
// "http:/%30" against a web base comes out as "http://0/", which parses to
// "http://0.0.0.0/"; "http:/%7F/30" comes out with no host as "http:///30",
// which parses to "http://0.0.0.30/". An address that names no host, that no
// longer parses or that does not settle is refused, so the address a second
// resolution gives, and the transfer reads, is the one checked here.
Result<std::string> settledWebAddress(const CurlLibrary& curl, CURLU* url, const std::string& label)
{
    constexpr int Rounds = 5;
    std::string previous;
    for (int round = 0; round < Rounds; ++round) {
        CURLUcode code = CURLUE_OK;
        if (urlPart(curl, url, CURLUPART_HOST, 0, code).empty() || code != CURLUE_OK)
            return Error{label + ": the address names no host"};
        std::string address = urlPart(curl, url, CURLUPART_URL, 0, code);
        if (code != CURLUE_OK)
            return malformed(curl, label, code);
        if (address == previous)
            return address;
        if (code = curl.urlSet(url, CURLUPART_URL, address.c_str(), 0); code != CURLUE_OK)
            return malformed(curl, label, code);
        previous = std::move(address);
    }
    return Error{label + ": malformed address (its normal form does not settle)"};
}

// An address with a scheme, given directly or resolved from a relative path.
Result<DownloadTarget> absoluteAddress(const std::string& address, const std::string& label)
{
    const std::string scheme = schemeOf(address);
    if (scheme != "http" && scheme != "https" && scheme != "file")
        return Error{label + ": the scheme \"" + scheme + "\" is not read (only http, https and file)"};
    const Result<const CurlLibrary*> library = curlLibrary();
    if (!library)
        return Error{label + ": " + library.error()};
    const CurlLibrary& curl = *library.value();
    const Url url = newUrl(curl);
    if (!url)
        return Error{label + ": out of memory"};
    if (const CURLUcode code = curl.urlSet(url.get(), CURLUPART_URL, address.c_str(), 0); code != CURLUE_OK)
        return malformed(curl, label, code);
    CURLUcode code = CURLUE_OK;
    // libcurl refuses a file URL that names a host other than this one.
    if (scheme == "file") {
        std::string path = urlPart(curl, url.get(), CURLUPART_PATH, CURLU_URLDECODE, code);
        if (code != CURLUE_OK)
            return malformed(curl, label, code);
        // "file:./" parses, but leaves no path to open.
        if (path.empty())
            return Error{label + ": the address names no file"};
        return DownloadTarget{TargetKind::File, std::move(path), label};
    }
    const Result<std::string> settled = settledWebAddress(curl, url.get(), label);
    if (!settled)
        return Error{settled.error()};
    return DownloadTarget{TargetKind::Web, settled.value(), label};
}

// A relative path as a URL reference: every byte outside the unreserved
// characters and '/' percent-encoded, so that '?', '#', '%' and blanks stay
// part of the path.
std::string encodedPath(std::string_view path)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : path) {
        const auto byte = uint8_t(c);
        if (isAsciiLetter(c) || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
            encoded += c;
        } else {
            encoded += '%';
            encoded += Hex[byte >> 4];
            encoded += Hex[byte & 15];
        }
    }
    return encoded;
}

Result<DownloadTarget> relativeToUrl(std::string_view path, std::string_view base)
{
    const std::string label(path);
    const Result<const CurlLibrary*> library = curlLibrary();
    if (!library)
        return Error{label + ": " + library.error()};
    const CurlLibrary& curl = *library.value();
    const Url url = newUrl(curl);
    if (!url)
        return Error{label + ": out of memory"};
    if (const CURLUcode code = curl.urlSet(url.get(), CURLUPART_URL, std::string(base).c_str(), 0);
        code != CURLUE_OK)
        return Error{label + ": the base address " + std::string(base) + " is malformed (" +
                     curl.urlStrerror(code) + ")"};
    if (const CURLUcode code = curl.urlSet(url.get(), CURLUPART_URL, encodedPath(path).c_str(), 0);
        code != CURLUE_OK)
        return malformed(curl, label, code);
    CURLUcode code = CURLUE_OK;
    const std::string resolved = urlPart(curl, url.get(), CURLUPART_URL, 0, code);
    if (code != CURLUE_OK)
        return malformed(curl, label, code);
    return absoluteAddress(resolved, resolved);
}

} // namespace

Result<DownloadTarget> resolveTarget(std::string_view target, std::string_view base)
{
    if (target.empty())
        return Error{"an empty address cannot be read"};
    const std::string label(target);
    if (target.find('\0') != std::string_view::npos)
        return Error{label + ": malformed address (it holds a NUL character)"};
    if (!schemeOf(target).empty())
        return absoluteAddress(label, label);
    if (target.front() == '/' || base.empty())
        return DownloadTarget{TargetKind::File, label, label};
    // A base with a NUL would cut the joined path short at it: another file would be read.
    if (base.find('\0') != std::string_view::npos)
        return Error{label + ": the base address holds a NUL character"};
    if (!schemeOf(base).empty())
        return relativeToUrl(target, base);
    std::string joined(base);
    if (joined.back() != '/')
        joined += '/';
    joined += target;
    return DownloadTarget{TargetKind::File, joined, joined};
}

std::string overTheLimit(int64_t maxBytes)
{
    constexpr int64_t MiB = int64_t(1) << 20;
    if (maxBytes > 0 && maxBytes % MiB == 0)
        return "over the " + std::to_string(maxBytes / MiB) + " MiB limit";
    return "over the " + std::to_string(maxBytes) + "-byte limit";
}

} // namespace stacklet::download
