// tests/game/beatgame/menu_support.h
// The beat menus in a scenario: "datos.ini" laid before the room starts, taps and keys
// scripted from the present step on, and the calls the browser and the adverts were asked.
#pragma once

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/services/services.h"
#include "game/beatgame/menus.h"
#include "game/beatgame/save.h"
#include "game/state/kinds/beatgame.h"
#include "tests/game/menus/menu_scene.h"

namespace ritmo::testing {

struct BeatMenu : MenuScene {
    BeatMenu() = default;
    explicit BeatMenu(std::string_view room) { s.start(room); }

    // "datos.ini" holding the flags given as 1 (stage numbers) and nothing else.
    void lay_flags(std::initializer_list<int> done) {
        std::ofstream out(s.save_folder().file("datos.ini"));
        out << "[NIVELES]\n";
        for (int k : done) out << beat_stage_key(k) << "=1\n";
    }
    void link(const std::string& key, const std::string& url) { s.services().settings.links[key] = url; }
    std::vector<std::string> browser() { return s.services().null_browser()->calls(); }
    std::vector<std::string> adverts() { return s.services().null_adverts()->calls(); }
    // A press on (x, y) in the next step, moved to (rx, ry) in the one after and released
    // there in the third; runs the three steps.
    void press_move_release(double x, double y, double rx, double ry) { tap_from(x, y, rx, ry); }
    // A key pressed in the next step and released in the one after; runs the press step only.
    void press_key(std::string_view name) {
        const std::uint64_t t = now() + 1;
        s.script(std::to_string(t) + " key_press " + std::string(name) + "\n" + std::to_string(t + 1) + " key_release " +
                 std::string(name) + "\n");
        s.step(1);
    }
    template <class T>
    T* first_of(int kind) const {
        return static_cast<T*>(s.first(kind));
    }
    Instance* tile(int slot) const {
        for (Instance* i : s.instances(k::O_CREDIT_01))
            if (beat_slot_of(i->xstart, i->ystart) == slot) return i;
        return nullptr;
    }
    Instance* row(int r) { return s.world().nth(k::O_PLAY_LEVELS_01, r - 1); }
};

}  // namespace ritmo::testing

