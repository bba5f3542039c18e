// app/window_module.cpp
// The entry of the window module: the backend's calls, for the executable that opened it.
#include "app/window_module.h"

namespace {

bool save_screenshot_of(const ritmo::World& world, const std::string& file, const ritmo::SpritePainter& painter,
                        const ritmo::DrawList* overlay) {
    return ritmo::save_screenshot(world, file, painter, overlay);
}

}  // namespace

extern "C" const ritmo::WindowModule* ritmo_window_module() {
    static const ritmo::WindowModule calls{ritmo::run_window, save_screenshot_of};
    return &calls;
}
