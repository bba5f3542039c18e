// tests/game/menus/menu_scene.h
// A menu room entered in a scenario, with taps scripted from the present step on.
#pragma once

#include <string>
#include <string_view>

#include "game/state/kinds/startup.h"
#include "tests/support/scenario.h"

namespace ritmo::testing {

struct MenuScene {
    Scenario s;

    explicit MenuScene(std::string_view room) { s.start(room); }
    MenuScene() = default;

    std::uint64_t now() { return s.world().step_count(); }
    Globals& g() { return s.g(); }
    std::string room() const { return s.room(); }
    Instance* first(int kind) const { return s.first(kind); }

    // Steps until the input lock is free (the opening curtain's ten steps).
    void settle() { s.step_until([&] { return s.g().mensajes[0] == 0 && !s.world().exists(k::CLOSE); }, 120); }

    // Press in the next step, release in the one after, both at (x, y); runs both steps.
    void tap(double x, double y) { tap_from(x, y, x, y); }
    void tap(const Instance* i) { tap(static_cast<double>(i->x), static_cast<double>(i->y)); }
    // Press at one place and release at another, the steps between holding at the second.
    void tap_from(double px, double py, double rx, double ry) {
        const std::uint64_t t = now() + 1;
        s.script(std::to_string(t) + " press 0 " + xy(px, py) + "\n" + std::to_string(t + 1) + " hold 0 " + xy(rx, ry) +
                 "\n" + std::to_string(t + 2) + " release 0 " + xy(rx, ry) + "\n");
        s.step(3);
    }
    // A press in the next step at (x, y) and, `held` steps after it (0: none), its release at
    // (rx, ry), the press's place unless given; scripted only, nothing is stepped.
    void script_press(double x, double y, int held = 0) { script_press(x, y, held, x, y); }
    void script_press(double x, double y, int held, double rx, double ry) {
        const std::uint64_t t = now() + 1;
        std::string text = std::to_string(t) + " press 0 " + xy(x, y) + "\n";
        if (held > 0) text += std::to_string(t + held) + " release 0 " + xy(rx, ry) + "\n";
        s.script(text);
    }
    // A key released in the step after the next.
    void key(std::string_view name) {
        const std::uint64_t t = now() + 1;
        s.script(std::to_string(t) + " key_press " + std::string(name) + "\n" + std::to_string(t + 1) + " key_release " +
                 std::string(name) + "\n");
        s.step(2);
    }
    // A tap, then the 30 steps of the transition.
    void tap_and_leave(const Instance* i) {
        tap(i);
        s.step(30);
    }

private:
    static std::string xy(double x, double y) { return std::to_string(x) + " " + std::to_string(y); }
};

}  // namespace ritmo::testing
