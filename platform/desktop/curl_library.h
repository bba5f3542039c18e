// platform/desktop/curl_library.h
// The libcurl calls the web request makes. Where libcurl is a shared library it is opened
// at the first request or address check, not at the program's start: loading it with the
// two dozen libraries it needs (TLS, Kerberos, LDAP, SSH ...) cost every run some 8 ms,
// more than the start-up's own work, and most runs make no request at all.
#pragma once

#include <curl/curl.h>

#include <string>

namespace ritmo {

// Each call by its name without the "curl_" prefix, listed once for the table, its
// filling from the library and its direct form.
#define RITMO_CURL_CALLS(X)                                                                  \
    X(global_init) X(easy_init) X(easy_setopt) X(easy_perform) X(easy_cleanup) X(easy_strerror) \
    X(free) X(url) X(url_cleanup) X(url_get) X(url_set) X(url_strerror) X(version_info)

struct CurlLibrary {
#define RITMO_CURL_MEMBER(name) decltype(&curl_##name) name;
    RITMO_CURL_CALLS(RITMO_CURL_MEMBER)
#undef RITMO_CURL_MEMBER
};

// The library, set up once for the whole program (curl_global_init); nullptr when it
// cannot be opened, and `why` (when given) then says why.
const CurlLibrary* curl_library(std::string* why = nullptr);

}  // namespace ritmo
