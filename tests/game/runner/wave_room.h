// tests/game/runner/wave_room.h
// A wave in open air: a level room without a floor, the wave made where the runner is,
// at the room's middle height, and the cube gone, as a vehicle portal leaves them.
#pragma once

#include <string_view>

#include "engine/core/world.h"
#include "game/state/kinds/bodies.h"
#include "game/state/kinds/play_objects.h"
#include "tests/game/play_room.h"

namespace ritmo::testing {

struct WaveSetting {
    int fps = 0;
    double gravity = 1, dimension = 0, factor = 1;
};

struct WaveRoom {
    // The middle of the room's height, and about the runner's x when the wave is made.
    static constexpr double mid_y = 250, start_x = 3000;

    PlayRoom p;

    explicit WaveRoom(WaveSetting set = {}, std::string_view placed = "") : p(placed, set.fps, false, 8000) {
        Globals& g = p.s.g();
        g.gravedad[0] = set.gravity;
        g.dimension[0] = set.dimension;
        g.velocidad[0] = set.factor;
        Instance* r = p.runner();
        r->x = start_x;
        r->alarm[11] = 1;   // the runner takes the speed for this direction and factor next step
        // The view comes over the runner first: what lies beyond it sleeps.
        p.s.step(2);
        Instance* cube = p.cube();
        p.s.world().create_instance(k::O_PLAYER_05, r->x, mid_y);
        if (cube) cube->destroy();
    }

    World& w() { return p.s.world(); }
    Globals& g() { return p.s.g(); }
    Instance* wave() const { return p.s.first(k::O_PLAYER_05); }
    int segments() { return p.s.world().count_including_inactive(k::O_WAVE_LINE); }

    // A pointer event of `device` (button 1 or 2) in the step after the next `after - 1`.
    void pointer(ScriptEvent::Type type, int device = 0, int button = 1, int after = 1) {
        const View& v = w().room().view;
        p.s.backend().script().add(w().step_count() + after,
                                   ScriptEvent{type, device, button - 1, v.x + 400, v.y + 250, Key::none, {}});
    }
    void press(int device = 0, int button = 1, int after = 1) { pointer(ScriptEvent::Type::press, device, button, after); }
    void release(int device = 0, int button = 1, int after = 1) {
        pointer(ScriptEvent::Type::release, device, button, after);
    }
    // An element of `kind` whose shape is centred on the wave as it stands now, or `dy`
    // px lower.
    Instance* element_on_wave(int kind, double dy = 0) {
        const Instance* body = wave();
        Instance* e = w().create_instance(kind, body->x, body->y);
        const Box b = w().shape_of(*e).bounds;
        e->x = e->x + body->x - (b.left + b.right) / 2;
        e->y = e->y + body->y + dy - (b.top + b.bottom) / 2;
        return e;
    }
};

}  // namespace ritmo::testing
