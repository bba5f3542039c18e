// platform/desktop/curl_library.cpp
#include "platform/desktop/curl_library.h"

#include <mutex>
#include <type_traits>

#if RITMO_CURL_OPENED_AT_RUN
#include <dlfcn.h>
#endif

namespace ritmo {

namespace {

struct Opened {
    CurlLibrary calls{};
    bool ok = false;
    std::string why;
};

#if RITMO_CURL_OPENED_AT_RUN
Opened open_library() {
    Opened o;
    // The name the library has had since 2006; a build links nothing else.
    void* lib = ::dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        const char* e = ::dlerror();
        o.why = std::string("cannot open libcurl: ") + (e ? e : "not found");
        return o;
    }
    bool all = true;
    auto take = [&](auto& call, const char* name) {
        void* f = ::dlsym(lib, name);
        if (!f) {
            if (all) o.why = std::string("libcurl has no ") + name;
            all = false;
        }
        call = reinterpret_cast<std::remove_reference_t<decltype(call)>>(f);
    };
    CurlLibrary& c = o.calls;
    take(c.global_init, "curl_global_init");
    take(c.easy_init, "curl_easy_init");
    take(c.easy_setopt, "curl_easy_setopt");
    take(c.easy_perform, "curl_easy_perform");
    take(c.easy_cleanup, "curl_easy_cleanup");
    take(c.easy_strerror, "curl_easy_strerror");
    take(c.free, "curl_free");
    take(c.url, "curl_url");
    take(c.url_cleanup, "curl_url_cleanup");
    take(c.url_get, "curl_url_get");
    take(c.url_set, "curl_url_set");
    take(c.url_strerror, "curl_url_strerror");
    take(c.version_info, "curl_version_info");
    o.ok = all;
    return o;   // the library stays open until the program ends
}
#else
Opened open_library() {
    Opened o;
    o.calls = CurlLibrary{curl_global_init, curl_easy_init, curl_easy_setopt, curl_easy_perform,
                          curl_easy_cleanup, curl_easy_strerror, curl_free, curl_url,
                          curl_url_cleanup, curl_url_get, curl_url_set, curl_url_strerror,
                          curl_version_info};
    o.ok = true;
    return o;
}
#endif

}  // namespace

const CurlLibrary* curl_library(std::string* why) {
    static Opened opened;
    static std::once_flag once;
    std::call_once(once, [] {
        opened = open_library();
        // Once, before any request; the library stays set up until the program ends.
        if (opened.ok && opened.calls.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            opened.ok = false;
            opened.why = "libcurl could not be set up";
        }
    });
    if (!opened.ok && why) *why = opened.why;
    return opened.ok ? &opened.calls : nullptr;
}

}  // namespace ritmo
