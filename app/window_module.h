// app/window_module.h
// The window backend as the executable reaches it. On Linux it is a module of its own,
// ritmo_window.so, opened when a window or a screenshot is asked for: SDL2 with the
// forty-odd libraries it needs (X11, Wayland, PulseAudio, ALSA ...) took some 7 ms of
// every start, a headless run's largest cost after its play, and most headless runs draw
// no picture. Elsewhere (the Windows build, linked statically) it is linked in.
#pragma once

#include <string>

#include "platform/sdl/sdl_app.h"

namespace ritmo {

struct WindowModule {
    int (*run_window)(const WindowOptions& options, Services& services, const GameHooks& hooks);
    bool (*save_screenshot)(const World& world, const std::string& file, const SpritePainter& painter,
                            const DrawList* overlay);
};

// The backend's calls; nullptr when the module cannot be opened, and `why` then says why.
const WindowModule* window_module(std::string& why);

}  // namespace ritmo

// What the module gives its opener.
extern "C" const ritmo::WindowModule* ritmo_window_module();
