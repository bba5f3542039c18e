// app/window_module_open.cpp
// Nothing in a build without the window backend.
#if RITMO_HAVE_SDL
#include "app/window_module.h"

#if RITMO_WINDOW_MODULE
#include <dlfcn.h>

#include <filesystem>
#include <vector>

#include "engine/io/file_system.h"
#endif

namespace ritmo {

#if RITMO_WINDOW_MODULE
const WindowModule* window_module(std::string& why) {
    // The first call's outcome is kept for the whole process, so a failed open is not tried again
    // and later calls report the same reason.
    static const WindowModule* calls = nullptr;
    static std::string failure;
    static bool tried = false;
    if (!tried) {
        tried = true;
        // Beside the executable (a build folder), else where the package installs it.
        const std::filesystem::path here = file_system::executable_folder();
        void* lib = nullptr;
        for (const std::filesystem::path& p : {here / "ritmo_window.so", here / "../lib/ritmo/ritmo_window.so"}) {
            // RTLD_NOW resolves the module's functions here, so a missing one fails the open
            // instead of a later call.
            lib = ::dlopen(p.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (lib) break;
            const char* e = ::dlerror();
            // Only the first path's error is kept: when both fail, the message is about the module
            // beside the executable.
            if (failure.empty()) failure = e ? e : "cannot open " + p.string();
        }
        using Entry = const WindowModule* (*)();
        Entry entry = lib ? reinterpret_cast<Entry>(::dlsym(lib, "ritmo_window_module")) : nullptr;
        if (lib && !entry) failure = "the window module has no entry";
        // The table lies inside the module, which is therefore never closed.
        calls = entry ? entry() : nullptr;
    }
    if (!calls) why = "cannot open the window backend (" + failure + ")";
    return calls;
}
#else
const WindowModule* window_module(std::string&) { return ritmo_window_module(); }
#endif

}  // namespace ritmo

#endif  // RITMO_HAVE_SDL
