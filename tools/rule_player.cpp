#include "tools/rule_player.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/real.h"
#include "engine/io/file_system.h"
#include "engine/io/files.h"
#include "game/contacts/collision_parent.h"
#include "game/game.h"
#include "game/state/assets.h"
#include "game/state/globals.h"
#include "game/state/kinds/bodies.h"
#include "game/state/kinds/element_kinds.h"
#include "game/state/kinds/level_life.h"
#include "game/state/kinds/play_objects.h"
#include "game/state/kinds/runner.h"
#include "game/state/run_state.h"
#include "game/state/vehicles.h"
#include "platform/headless/headless.h"

namespace ritmo {
namespace {

constexpr double middle = 225;   // the corridor's middle, between the floor and the ceiling
constexpr double zone_x = 400, zone_y = 250;   // where in the view the pointer goes down
// The wave's corridor: a floor tooth leaves the opening above it, a ceiling tooth the one
// below it; the wave turns at the edges of a band about the opening's middle, so that it
// zigzags there. Blocks between these heights are teeth; the rows lie outside them.
constexpr double over_floor_tooth = 150, under_ceiling_tooth = 300, wave_band = 30;
constexpr double tooth_top = 50, tooth_bottom = 350, floor_tooth_from = 250;
constexpr double tooth_look_ahead = 400;
// How far above or below a body a spike counts as on its side.
constexpr double side_reach = 60;

struct Player {
    World& w;
    HeadlessBackend& backend;
    std::string out = {};
    bool held = false;
    int last_press = -100;
    int boost_left = 0;
    int last_event = 0;
    double ball_section = -1;   // the x of the ball section's first portal
    int last_kind = -1;         // the body's kind at the last decision
    bool wave_up = false;       // the way the wave is steered: up the screen or down
    int completed_at = 0;
    std::string why = {};

    Globals& g() { return globals_of(w); }

    void event(const char* what, int step) {
        const View& v = w.room().view;
        const double x = std::round(v.x + zone_x);
        backend.script().add(step, ScriptEvent{what[0] == 'p' ? ScriptEvent::Type::press : ScriptEvent::Type::release,
                                               0, 0, x, zone_y, Key::none, {}});
        out += std::to_string(step) + " " + what + " 0 " + std::to_string(static_cast<int>(x)) + " " +
               std::to_string(static_cast<int>(zone_y)) + "\n";
        last_event = step;
    }

    // The nearest instance of `kind` whose x lies between `from` and `to` px ahead of x.
    const Instance* ahead(int kind, double x, double from, double to, double y_min = -1e9, double y_max = 1e9) {
        const Instance* best = nullptr;
        for (const Instance* i : w.all_of(kind)) {
            const double d = i->x - x;
            if (d <= from || d > to || i->y < y_min || i->y > y_max) continue;
            if (!best || i->x < best->x) best = i;
        }
        return best;
    }

    bool standing(const Instance& body) {
        const int sign = real_eq(g().gravedad[0], -1) ? -1 : 1;
        return real_eq(body.vspeed, 0) && !w.place_free(body, body.x, body.y + sign * 1);
    }

    // A spike of any kind ahead at the body's height, on the floor or under the ceiling it
    // runs along: in reach of a side change that starts now.
    bool hazard_at_height_ahead(double rx, double y, double h) {
        for (int kind : {k::OBJ_25_HAZARD, k::OBJ_33_HAZARD, k::OBJ_37_HAZARD})
            if (ahead(kind, rx, 30, 30 + 8 * h, y - side_reach, y + side_reach)) return true;
        return false;
    }

    bool vehicle_portal_ahead(double x, double from, double to) {
        for (const VehicleRow& v : vehicles())
            if (v.portal != k::NONE && ahead(v.portal, x, from, to)) return true;
        return false;
    }

    // Something on the floor ahead that the cube must jump: a spike of any kind, a pit's
    // lining, a block standing on the floor, a vehicle portal; none when a pad comes
    // first, since its throw carries the cube over what follows.
    bool cube_obstacle_ahead(double rx, double h) {
        if (ahead(k::OBJ_115_PAD_JUMP, rx, 0, 40 + 6 * h, 340, 360)) return false;
        // Spikes as late as the step's size allows: a run of three leaves no room for an early
        // jump. A block is jumped early, to be high enough when its side comes.
        for (int kind : {k::OBJ_25_HAZARD, k::OBJ_33_HAZARD, k::OBJ_37_HAZARD})
            if (ahead(kind, rx, 40, 40 + 2 * h, 340, 360)) return true;
        return ahead(k::OBJ_29_HAZARD, rx, 20, 20 + 3 * h, 420, 430) || ahead(k::OBJ_0_SOLID, rx, 40, 40 + 4 * h, 340, 360) ||
               vehicle_portal_ahead(rx, 80, 80 + 4 * h);
    }

    // The height the wave aims at: the opening of the first tooth it has not yet passed,
    // or the corridor's middle with none in sight.
    double wave_target(const Instance& body) {
        const Box b = w.shape_of(body).bounds;
        const Instance* next = nullptr;
        for (const Instance* i : w.all_of(k::OBJ_0_SOLID)) {
            if (i->y < tooth_top || i->y > tooth_bottom) continue;
            if (i->x + 50 < b.left || i->x > b.right + tooth_look_ahead) continue;
            if (!next || i->x < next->x) next = i;
        }
        if (!next) return middle;
        return next->y >= floor_tooth_from ? over_floor_tooth : under_ceiling_tooth;
    }

    // What the pointer should do in the coming step: true to hold it down.
    bool decide(int step) {
        const Instance* body = w.first(k::O_CONTROL_PLAYERS_ALV_XD);
        const Instance* runner = w.first(k::object294);
        if (!body || !runner) return false;
        const double rx = runner->x, y = body->y, v = body->vspeed;
        const double h = std::max(1.0, std::fabs(static_cast<double>(runner->hspeed)));
        const int sign = real_eq(g().gravedad[0], -1) ? -1 : 1;
        const bool rate30 = real_eq(play_rate_setting(g()), 30);
        const bool tapped_lately = step - last_press < 3;
        const VehicleRow* vehicle = vehicle_of_body(body->kind());
        const bool became_ball = vehicle && vehicle->vehicle == Vehicle::ball && last_kind != body->kind();
        last_kind = body->kind();
        if (!vehicle) return false;
        switch (vehicle->vehicle) {
            case Vehicle::cube:
                if (tapped_lately) return false;
                // In the air, a press takes an orb the cube passes through.
                if (!standing(*body)) return w.place_meeting(*body, body->x, body->y, k::OBJ_99_ORB_JUMP);
                return cube_obstacle_ahead(rx, h);
            case Vehicle::ship: {
                // Toward the middle, with a look a few steps ahead at the present speed.
                const double seen = y + v * (rate30 ? 2 : 4);
                return sign == 1 ? seen > middle : seen < middle;
            }
            case Vehicle::ufo:
                return !tapped_lately && (sign == 1 ? (v > 0 && y > middle + 25) : (v < 0 && y < middle - 25));
            case Vehicle::ball: {
                // The side the ball should run on along its section, from its first portal:
                // 1 the floor, -1 the ceiling; it changes sides about 110 px before each
                // portal, to cross it in the middle.
                // The section starts at the portal that made the ball, the nearest one behind.
                if (became_ball) {
                    for (const Instance* p : w.all_of(vehicle_row(Vehicle::ball).portal))
                        if (p->x <= rx + 100 && (ball_section < 0 || p->x > ball_section)) ball_section = p->x;
                }
                const double at = rx - ball_section;
                const double want = at < 150 ? 1 : at < 690 ? -1 : at < 950 ? 1 : at < 1490 ? -1 : 1;
                return !tapped_lately && standing(*body) && !real_eq(want, sign);
            }
            case Vehicle::swing: {
                if (tapped_lately) return false;
                const double pull = rate30 ? 1.68 : 0.45;
                // Where it would turn back by itself, with a margin for the steps' size.
                const double stop = y + sign * (v * v / (2 * pull)) + sign * std::fabs(v) * (rate30 ? 1.5 : 0.5);
                return sign == 1 ? (v > 0 && stop > middle + 65) : (v < 0 && stop < middle - 65);
            }
            case Vehicle::wave: {
                const double target = wave_target(*body);
                if (y > target + wave_band) wave_up = true;
                else if (y < target - wave_band) wave_up = false;
                // Climbing is against gravity: up the screen under normal gravity.
                return wave_up == (sign == 1);
            }
            case Vehicle::robot:
                if (boost_left > 0) return --boost_left > 0;
                if (!standing(*body)) return false;
                if (ahead(k::OBJ_25_HAZARD, rx, 30, 30 + 4 * h, 340, 360) || vehicle_portal_ahead(rx, 60, 60 + 4 * h)) {
                    boost_left = 8;
                    return true;
                }
                return false;
            default:
                // The vehicles without a rule of their own above steer by their row: one
                // that taps while it stands (the spider, the voider) leaves its side when
                // spikes come up at its own height.
                if (vehicle->steering == Steering::tap_standing)
                    return !tapped_lately && standing(*body) && hazard_at_height_ahead(rx, y, h);
                return false;
        }
        return false;
    }

    // Plays until the level is complete; false at a death or when it takes too long.
    bool play(int max_steps) {
        for (int n = 0; n < max_steps; ++n) {
            const int step = static_cast<int>(w.step_count()) + 1;
            const bool hold = decide(step);
            if (std::getenv("RITMO_AUTOPLAY_TRACE")) {
                if (const Instance* b = w.first(k::O_CONTROL_PLAYERS_ALV_XD))
                    std::fprintf(stderr, "%d kind %d x %.0f y %.1f v %.2f g %.0f hold %d\n", step, b->kind(),
                                 static_cast<double>(b->x), static_cast<double>(b->y), static_cast<double>(b->vspeed),
                                 g().gravedad[0], hold ? 1 : 0);
            }
            if (hold && !held) {
                event("press", step);
                last_press = step;
            } else if (!hold && held) {
                event("release", step);
            }
            held = hold;
            backend.step();
            if (w.exists(k::O_MUERTE_01)) {
                const Instance* d = w.first(k::O_MUERTE_01);
                char buf[96];
                std::snprintf(buf, sizeof buf, "a death at step %d, x %.0f y %.0f", step, static_cast<double>(d->x),
                              static_cast<double>(d->y));
                why = buf;
                return false;
            }
            if (w.exists(k::O_GG)) {
                if (held) event("release", step + 1);
                completed_at = step;
                return true;
            }
        }
        why = "no level end in " + std::to_string(max_steps) + " steps";
        return false;
    }
};

}  // namespace

RulePlay rule_play(const GameAssets& assets, const std::string& room, int fps, int max_steps) {
    // A save folder of its own, so that no player's progress is touched.
    const std::string folder = make_temp_folder("ritmo-rules");
    RulePlay r;
    if (folder.empty()) {
        r.why = "no scratch folder";
        return r;
    }
    set_save_folder(folder);
    Services services = Services::null();
    auto world = make_game_world(assets, services, 1, fps, room);
    HeadlessBackend backend(*world);
    if (world->start(first_game_room())) {
        Player p{*world, backend};
        r.completed = p.play(max_steps);
        r.script = p.out;
        r.completed_at = p.completed_at;
        r.why = p.why;
    } else {
        r.why = "no room " + room;
    }
    set_save_folder("");
    std::error_code ec;
    std::filesystem::remove_all(file_system::native_path(folder), ec);
    return r;
}

}  // namespace ritmo
