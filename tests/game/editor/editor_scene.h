// tests/game/editor/editor_scene.h
// The editor room after its warm-up, with presses and keys scripted from the present step.
#pragma once

#include <string>

#include "game/state/kinds/editor.h"
#include "game/state/kinds/runner.h"
#include "game/state/kinds/startup.h"
#include "tests/support/scenario.h"

namespace ritmo::testing {

struct EditorScene {
    Scenario s;

    explicit EditorScene(int fps = 0) : s(1, fps) {
        s.start("R_EDITOR");
        // The runner's warm-up restarts the room once; the controls settle a step later.
        s.step_until([&] { return s.g().ya[0] == 1 && s.world().exists(k::EDITOR_CUBO_START); }, 200);
        // The opening curtain covers the screen until it has drawn back.
        s.step_until([&] { return !s.world().exists(k::OPEN); }, 200);
        s.step(2);
    }

    Globals& g() { return s.g(); }
    World& w() { return s.world(); }
    std::uint64_t now() { return w().step_count(); }
    int count(int kind) { return w().count(kind); }
    double view_x() { return w().room().view.x; }
    double view_y() { return w().room().view.y; }

    // A left press in the next step and its release in the one after, at room (x, y).
    void click(double x, double y, const std::string& pointer = "0") {
        const std::uint64_t t = now() + 1;
        s.script(std::to_string(t) + " press " + pointer + " " + xy(x, y) + "\n" + std::to_string(t + 1) + " release " +
                 pointer + " " + xy(x, y) + "\n");
        s.step(2);
    }
    void right_click(double x, double y) { click(x, y, "0:2"); }
    // A key pressed in the next step and released in the one after.
    void key(const std::string& name) {
        const std::uint64_t t = now() + 1;
        s.script(std::to_string(t) + " key_press " + name + "\n" + std::to_string(t + 1) + " key_release " + name + "\n");
        s.step(2);
    }
    // The cell with frame `cell`, nullptr when there is none.
    Instance* cell(int n) {
        for (Instance* c : s.instances(k::E_CREA_COSAS))
            if (static_cast<double>(c->image_index) == n) return c;
        return nullptr;
    }
    // The middle of an instance's 50 px cell.
    static double mid(double v) { return v + 25; }

private:
    static std::string xy(double x, double y) { return std::to_string(x) + " " + std::to_string(y); }
};

}  // namespace ritmo::testing
