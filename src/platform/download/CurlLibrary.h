#pragma once
// libcurl, opened when the first download of a URL starts (its address
// parser or a web transfer) rather than when the program loads: a program that never downloads from the web never maps
// libcurl and the 26 libraries it pulls in (TLS, Kerberos, LDAP, ...), which
// cost about 8 ms and 7 MiB at every start. The declarations come from
// <curl/curl.h>; the functions are looked up in libcurl.so.4, whose ABI has
// kept this SONAME since 2006.

#include "stacklet/platform/Result.h"

#include <curl/curl.h>

namespace stacklet::download {

// The libcurl functions the downloader and the address parser call.
struct CurlLibrary {
    decltype(&::curl_url) url;
    decltype(&::curl_url_cleanup) urlCleanup;
    decltype(&::curl_url_set) urlSet;
    decltype(&::curl_url_get) urlGet;
    decltype(&::curl_url_strerror) urlStrerror;
    decltype(&::curl_free) free;
    decltype(&::curl_easy_init) easyInit;
    decltype(&::curl_easy_cleanup) easyCleanup;
    decltype(&::curl_easy_setopt) easySetopt;
    decltype(&::curl_easy_getinfo) easyGetinfo;
    decltype(&::curl_easy_strerror) easyStrerror;
    decltype(&::curl_multi_init) multiInit;
    decltype(&::curl_multi_cleanup) multiCleanup;
    decltype(&::curl_multi_add_handle) multiAddHandle;
    decltype(&::curl_multi_remove_handle) multiRemoveHandle;
    decltype(&::curl_multi_perform) multiPerform;
    decltype(&::curl_multi_poll) multiPoll;
    decltype(&::curl_multi_wakeup) multiWakeup;
    decltype(&::curl_multi_info_read) multiInfoRead;
};

// libcurl, opened and initialised (curl_global_init) on the first call, from
// any thread; the same table after that, or the same reason it cannot be had
// (the library missing, a function it lacks).
[[nodiscard]] Result<const CurlLibrary*> curlLibrary();

} // namespace stacklet::download
