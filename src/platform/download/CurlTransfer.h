#pragma once
// One http(s) transfer on libcurl's easy interface, set up with the
// download limits and run by the worker's multi handle.

#include "platform/download/CurlLibrary.h"
#include "platform/download/DownloadTarget.h"
#include "stacklet/platform/Downloader.h"

#include <curl/curl.h>

#include <memory>
#include <string>
#include <vector>

namespace stacklet::download {

class CurlTransfer {
public:
    // A transfer on `curl` ready to be added to a multi handle.
    [[nodiscard]] static Result<std::unique_ptr<CurlTransfer>> create(const CurlLibrary& curl, DownloadTarget target,
                                                                      std::string propertyName,
                                                                      const DownloadLimits& limits);
    ~CurlTransfer();
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    [[nodiscard]] CURL* handle() const { return m_handle; }
    [[nodiscard]] const std::string& propertyName() const { return m_propertyName; }
    // The bytes received, or why the transfer ended with `code`.
    [[nodiscard]] Result<std::vector<uint8_t>> finish(CURLcode code);

private:
    CurlTransfer(const CurlLibrary& curl, DownloadTarget target, std::string propertyName,
                 const DownloadLimits& limits);
    static size_t receive(char* data, size_t size, size_t count, void* transfer);
    [[nodiscard]] Error failed(const std::string& cause) const;

    const CurlLibrary& m_curl;
    DownloadTarget m_target;
    std::string m_propertyName;
    int64_t m_maxBytes{0};
    int m_maxRedirects{0};
    CURL* m_handle{nullptr};
    std::vector<uint8_t> m_body;
    bool m_overLimit{false};
    bool m_outOfMemory{false};
    char m_errorText[CURL_ERROR_SIZE]{};
};

} // namespace stacklet::download
