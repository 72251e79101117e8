#include "platform/download/CurlLibrary.h"

#include <dlfcn.h>

#include <string>

namespace stacklet::download {

namespace {

constexpr const char* LibraryName = "libcurl.so.4";

// The library stays open for the rest of the process: transfers may be
// running on a worker while another is being destroyed, and libcurl's global
// state is not meant to be torn down and set up again.
Result<const CurlLibrary*> openCurl()
{
    void* library = dlopen(LibraryName, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* why = dlerror();
        return Error{std::string("downloads from the web need ") + LibraryName + " (" + (why ? why : "not found") + ")"};
    }
    std::string missing;
    auto find = [&]<typename Function>(Function& function, const char* name) {
        function = reinterpret_cast<Function>(dlsym(library, name));
        if (function == nullptr && missing.empty())
            missing = name;
    };
    static CurlLibrary curl{};
    find(curl.url, "curl_url");
    find(curl.urlCleanup, "curl_url_cleanup");
    find(curl.urlSet, "curl_url_set");
    find(curl.urlGet, "curl_url_get");
    find(curl.urlStrerror, "curl_url_strerror");
    find(curl.free, "curl_free");
    find(curl.easyInit, "curl_easy_init");
    find(curl.easyCleanup, "curl_easy_cleanup");
    find(curl.easySetopt, "curl_easy_setopt");
    find(curl.easyGetinfo, "curl_easy_getinfo");
    find(curl.easyStrerror, "curl_easy_strerror");
    find(curl.multiInit, "curl_multi_init");
    find(curl.multiCleanup, "curl_multi_cleanup");
    find(curl.multiAddHandle, "curl_multi_add_handle");
    find(curl.multiRemoveHandle, "curl_multi_remove_handle");
    find(curl.multiPerform, "curl_multi_perform");
    find(curl.multiPoll, "curl_multi_poll");
    find(curl.multiWakeup, "curl_multi_wakeup");
    find(curl.multiInfoRead, "curl_multi_info_read");
    decltype(&::curl_global_init) globalInit = nullptr;
    find(globalInit, "curl_global_init");
    if (!missing.empty())
        return Error{std::string(LibraryName) + " is too old for downloads (it has no " + missing + ")"};
    if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK)
        return Error{std::string(LibraryName) + " could not be initialised"};
    return &curl;
}

} // namespace

Result<const CurlLibrary*> curlLibrary()
{
    // Initialised once, thread-safely; a failure is kept, not retried.
    static const Result<const CurlLibrary*> opened = openCurl();
    return opened;
}

} // namespace stacklet::download
