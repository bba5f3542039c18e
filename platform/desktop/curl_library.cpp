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
#define RITMO_CURL_TAKE(name) take(o.calls.name, "curl_" #name);
    RITMO_CURL_CALLS(RITMO_CURL_TAKE)
#undef RITMO_CURL_TAKE
    o.ok = all;
    return o;   // the library stays open until the program ends
}
#else
Opened open_library() {
    Opened o;
#define RITMO_CURL_DIRECT(name) o.calls.name = curl_##name;
    RITMO_CURL_CALLS(RITMO_CURL_DIRECT)
#undef RITMO_CURL_DIRECT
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
