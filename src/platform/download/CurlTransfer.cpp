/*
 * Prepares one libcurl download, gathers its body in memory and turns the final result code into
 * the bytes or a message led by the target's label. create() hands out the object only once its
 * options are set. While the transfer runs, libcurl passes chunks to receive(), which appends them
 * to m_body or sets a flag saying why it refused. finish() comes last: it reads the flags and
 * moves the body out, so a second call would not get it again.
 */
#include "platform/download/CurlTransfer.h"

#include <exception>

namespace stacklet::download {

CurlTransfer::CurlTransfer(const CurlLibrary& curl, DownloadTarget target, std::string propertyName,
                           const DownloadLimits& limits)
    : m_curl(curl),
      m_target(std::move(target)),
      m_propertyName(std::move(propertyName)),
      m_maxBytes(limits.maxBytes),
      m_maxRedirects(limits.maxRedirects),
      m_handle(curl.easyInit())
{
}

CurlTransfer::~CurlTransfer()
{
    // The handle is null when easyInit failed; create() then destroys the transfer through here.
    if (m_handle)
        m_curl.easyCleanup(m_handle);
}

Result<std::unique_ptr<CurlTransfer>> CurlTransfer::create(const CurlLibrary& library, DownloadTarget target,
                                                           std::string propertyName, const DownloadLimits& limits)
{
    // On the heap before any option is set: libcurl keeps the addresses of this object and of
    // m_errorText, so neither may move while the handle is in use.
    std::unique_ptr<CurlTransfer> transfer(
        new CurlTransfer(library, std::move(target), std::move(propertyName), limits));
    const auto setopt = library.easySetopt;
    CURL* curl = transfer->m_handle;
    if (!curl)
        return transfer->failed("cannot start a transfer");
    // The protocol restrictions guard what a server may redirect us to, so a
    // failure to set any of the options refuses the transfer.
    const bool set =
        setopt(curl, CURLOPT_URL, transfer->m_target.address.c_str()) == CURLE_OK &&
        setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https,file") == CURLE_OK &&
        setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK &&
        setopt(curl, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
        setopt(curl, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK &&
        setopt(curl, CURLOPT_MAXREDIRS, long(limits.maxRedirects)) == CURLE_OK &&
        setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(limits.connectTimeout.count())) == CURLE_OK &&
        setopt(curl, CURLOPT_TIMEOUT_MS, long(limits.totalTimeout.count())) == CURLE_OK &&
        // A hint only: it refuses a body whose announced size is too large;
        // receive() stops one that grows too large while running.
        setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(limits.maxBytes)) == CURLE_OK &&
        setopt(curl, CURLOPT_FAILONERROR, 1L) == CURLE_OK &&
        setopt(curl, CURLOPT_WRITEFUNCTION, &CurlTransfer::receive) == CURLE_OK &&
        setopt(curl, CURLOPT_WRITEDATA, transfer.get()) == CURLE_OK &&
        setopt(curl, CURLOPT_ERRORBUFFER, transfer->m_errorText) == CURLE_OK &&
        setopt(curl, CURLOPT_USERAGENT, "StackletLib/1.0") == CURLE_OK;
    if (!set)
        return transfer->failed("cannot set up the transfer");
    return transfer;
}

size_t CurlTransfer::receive(char* data, size_t size, size_t count, void* self)
{
    auto* transfer = static_cast<CurlTransfer*>(self);
    const size_t length = size * count;
    // Checked before the append, so m_body stays within the limit: with 90 bytes held and a limit
    // of 100, a chunk of 10 is kept and one of 11 refused.
    if (int64_t(transfer->m_body.size() + length) > transfer->m_maxBytes) {
        transfer->m_overLimit = true;
        return 0; // anything but `length` aborts the transfer
    }
    // An exception must not unwind through libcurl's C code, so the flag carries the cause to
    // finish().
    try {
        transfer->m_body.insert(transfer->m_body.end(), data, data + length);
    } catch (const std::exception&) {
        transfer->m_outOfMemory = true;
        return 0;
    }
    return length;
}

Error CurlTransfer::failed(const std::string& cause) const
{
    return Error{m_target.label + ": " + cause};
}

Result<std::vector<uint8_t>> CurlTransfer::finish(CURLcode code)
{
    switch (code) {
    case CURLE_OK:
        return std::move(m_body);
    case CURLE_FILESIZE_EXCEEDED:
        return failed(overTheLimit(m_maxBytes));
    // A refusal by receive() arrives as this code, and the flags tell its cause; with neither set,
    // the general message at the end applies.
    case CURLE_WRITE_ERROR:
        if (m_overLimit)
            return failed(overTheLimit(m_maxBytes));
        if (m_outOfMemory)
            return failed("out of memory");
        break;
    case CURLE_HTTP_RETURNED_ERROR: {
        // CURLOPT_FAILONERROR turns a status of 400 or above into this code, so a missing page
        // gives "HTTP 404" rather than the server's error page as data.
        long status = 0;
        m_curl.easyGetinfo(m_handle, CURLINFO_RESPONSE_CODE, &status);
        return failed("HTTP " + std::to_string(status));
    }
    case CURLE_COULDNT_CONNECT:
        return failed("could not connect");
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return failed("could not resolve the host");
    case CURLE_OPERATION_TIMEDOUT:
        return failed("timed out");
    case CURLE_TOO_MANY_REDIRECTS:
        return failed("more than " + std::to_string(m_maxRedirects) + " redirects");
    case CURLE_UNSUPPORTED_PROTOCOL:
        // The address itself was checked when the read started.
        return failed("redirect to a refused scheme");
    default:
        break;
    }
    std::string cause = m_curl.easyStrerror(code);
    // The buffer may be empty; the general text for the code then stands alone.
    if (m_errorText[0] != '\0')
        cause += std::string(" (") + m_errorText + ")";
    return failed(cause);
}

} // namespace stacklet::download
