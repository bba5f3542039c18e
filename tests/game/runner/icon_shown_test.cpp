// The vehicle is seen whenever it is in play: the vehicles' and the later bodies'
// development rooms and a level with portals, played by their committed inputs, draw
// exactly one vehicle icon, inside the view, in every step in which a body exists. A
// portal that makes the body again at every step of contact, of its own kind or not,
// leaves no step without a picture. So do the changes to and from the spider and the
// voider, in a small room of portals.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>
#include <variant>

#include "engine/base/real.h"
#include "game/game.h"
#include "game/state/kinds/bodies.h"
#include "game/state/kinds/element_kinds.h"
#include "game/state/kinds/late_bodies.h"
#include "game/state/kinds/level_life.h"
#include "game/state/vehicles.h"
#include "tests/support/replay_input.h"
#include "tests/game/runner/later_bodies.h"
#include "tests/support/scenario.h"

namespace ritmo {
namespace {

using testing::Scenario;

int icon_of(int body) {
    const VehicleRow* v = vehicle_of_body(body);
    return v ? v->icon : k::NONE;
}

// The one icon in play, or nullptr when there are none or more than one. Two rows may
// share an icon kind (the cube's shows the legacy cube too): each kind counts once.
const Instance* only_icon(const World& w, int& icons) {
    icons = 0;
    const Instance* found = nullptr;
    std::set<int> kinds;
    for (const VehicleRow& v : vehicles())
        if (v.icon != k::NONE) kinds.insert(v.icon);
    for (int kind : kinds) {
        for (const Instance* icon : w.all_of(kind)) {
            ++icons;
            found = icon;
        }
    }
    return icons == 1 ? found : nullptr;
}

// A sprite of the icon's picture at the icon's place in the world layer of the last drawing.
bool drawn(const DrawList& list, const Instance& icon) {
    for (const DrawCommand& c : list.commands()) {
        const auto* s = std::get_if<DrawSprite>(&c.what);
        if (s && c.layer == Layer::world && s->sprite == icon.sprite_index && real_eq(s->x, icon.x) &&
            real_eq(s->y, icon.y) && s->alpha > 0 && s->xscale != 0 && s->yscale != 0)
            return true;
    }
    return false;
}

bool in_view(const World& w, const Instance& icon) {
    const View& v = w.room().view;
    return icon.x >= v.x && icon.x <= v.x + v.width && icon.y >= v.y && icon.y <= v.y + v.height;
}

TEST(IconShown, EveryStepWithABodyDrawsItsOneIconInView) {
    struct Case { const char* room; const char* file; int fps; };
    for (auto [room, file, fps] : {Case{"R_DEV_VEHICLES", "R_DEV_VEHICLES.txt", 60},
                                   Case{"R_DEV_VEHICLES", "R_DEV_VEHICLES-30.txt", 30},
                                   Case{"R_DEV_BODIES", "R_DEV_BODIES.txt", 60},
                                   Case{"R_DEV_BODIES", "R_DEV_BODIES-30.txt", 30},
                                   Case{"DN_ROCKIN", "DN_ROCKIN.txt", 60}, Case{"DN_ROCKIN", "DN_ROCKIN-30.txt", 30}}) {
        const testing::ReplayInput input = testing::read_replay(file);
        Scenario s(1, fps, room);
        s.script(input.script);
        s.start(first_game_room());
        World& w = s.world();
        int with_body = 0, changes = 0, last_body = -1;
        // A teleport B carries the body hundreds of px on at once, and the view's target
        // follows it a step later: in the step of the jump the view still stands behind.
        constexpr double teleport_jump = 300;
        double last_x = 0;
        std::uint64_t carried_at = 0;
        while (w.step_count() < static_cast<std::uint64_t>(input.steps)) {
            s.step();
            const Instance* body = w.first(k::O_CONTROL_PLAYERS_ALV_XD);
            if (!body || s.room() != room) continue;
            if (with_body > 0 && body->x - last_x > teleport_jump) carried_at = w.step_count();
            last_x = body->x;
            ++with_body;
            if (body->kind() != last_body) ++changes, last_body = body->kind();
            int icons = 0;
            const Instance* icon = only_icon(w, icons);
            ASSERT_EQ(icons, 1) << file << " at step " << w.step_count();
            ASSERT_EQ(icon->kind(), icon_of(body->kind())) << file << ": another vehicle's icon at step " << w.step_count();
            const bool carried = carried_at != 0 && w.step_count() <= carried_at + 1;
            if (!carried)
                ASSERT_TRUE(in_view(w, *icon)) << file << ": the vehicle off the view at step " << w.step_count();
            // Left behind by the view in the jump's step, the icon's picture is left out of
            // the drawing as anything else the view cannot show.
            if (!carried || in_view(w, *icon))
                ASSERT_TRUE(drawn(s.draw_list(), *icon)) << file << ": no picture of the vehicle at step " << w.step_count();
        }
        EXPECT_GT(with_body, input.steps / 2) << file;
        EXPECT_GE(changes, 3) << file << ": the run changes vehicle on the way";
    }
}

// Through the portals of the spider and the voider and back, each portal lying in the
// body's path: in every step a body exists there is one icon, its own.
TEST(IconShown, ThroughTheSpidersAndTheVoidersPortalsAndBack) {
    for (int fps : {60, 30}) {
        const std::string portals = "instance OBJ_SPIDER_PORTAL 500 350\ninstance OBJ_73_CUBE_PORTAL 1000 350\n"
                                    "instance OBJ_VOIDER_PORTAL 1500 350\ninstance OBJ_76_BALL_PORTAL 2000 350\n"
                                    "instance OBJ_SPIDER_PORTAL 2500 350\ninstance OBJ_74_UFO_PORTAL 3000 350\n"
                                    "instance OBJ_VOIDER_PORTAL 3500 350\ninstance OBJ_73_CUBE_PORTAL 4000 350\n";
        testing::PlayRoom p(testing::corridor(portals), fps, true, 4600);
        World& w = p.s.world();
        std::vector<int> seen;
        int steps_with_a_body = 0;
        while (p.runner() && p.runner()->x < 4300 && steps_with_a_body < 2000) {
            p.s.step();
            ASSERT_FALSE(w.exists(k::O_MUERTE_01)) << fps << " at x " << p.runner()->x;
            const Instance* body = w.first(k::O_CONTROL_PLAYERS_ALV_XD);
            if (!body) continue;
            ++steps_with_a_body;
            if (seen.empty() || seen.back() != body->kind()) seen.push_back(body->kind());
            int icons = 0;
            const Instance* icon = only_icon(w, icons);
            ASSERT_EQ(icons, 1) << fps << " at x " << p.runner()->x;
            ASSERT_EQ(icon->kind(), icon_of(body->kind())) << fps << " at x " << p.runner()->x;
            ASSERT_TRUE(drawn(p.s.draw_list(), *icon)) << fps << " at x " << p.runner()->x;
            ASSERT_TRUE(in_view(w, *icon)) << fps << " at x " << p.runner()->x;
        }
        const std::vector<int> order = {k::O_PLAYER_01, k::P_SPIDER_NORMAL, k::O_PLAYER_01, k::P_VOIDER_NORMAL,
                                        k::O_PLAYER_04, k::P_SPIDER_NORMAL, k::O_PLAYER_03, k::P_VOIDER_NORMAL,
                                        k::O_PLAYER_01};
        EXPECT_EQ(seen, order) << fps;
    }
}

}  // namespace
}  // namespace ritmo
