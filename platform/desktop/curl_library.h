// platform/desktop/curl_library.h
// The libcurl calls the web request makes. Where libcurl is a shared library it is opened
// at the first request or address check, not at the program's start: loading it with the
// two dozen libraries it needs (TLS, Kerberos, LDAP, SSH ...) cost every run some 8 ms,
// more than the start-up's own work, and most runs make no request at all.
#pragma once

#include <curl/curl.h>

#include <string>

namespace ritmo {

struct CurlLibrary {
    decltype(&curl_global_init) global_init;
    decltype(&curl_easy_init) easy_init;
    decltype(&curl_easy_setopt) easy_setopt;
    decltype(&curl_easy_perform) easy_perform;
    decltype(&curl_easy_cleanup) easy_cleanup;
    decltype(&curl_easy_strerror) easy_strerror;
    decltype(&curl_free) free;
    decltype(&curl_url) url;
    decltype(&curl_url_cleanup) url_cleanup;
    decltype(&curl_url_get) url_get;
    decltype(&curl_url_set) url_set;
    decltype(&curl_url_strerror) url_strerror;
    decltype(&curl_version_info) version_info;
};

// The library, set up once for the whole program (curl_global_init); nullptr when it
// cannot be opened, and `why` (when given) then says why.
const CurlLibrary* curl_library(std::string* why = nullptr);

}  // namespace ritmo
