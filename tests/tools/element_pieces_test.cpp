// The pieces of the size portals, the mirror, the view's angle, spin, zoom and camera,
// and the element objects that move, fall or walk, each laid in a small room of the test's own: the automatic player completes it
// at 60 and at 30 steps per second, a run with no input dies in it, and the run found
// shows the piece's effect in the middle of the piece and its end after it (for the
// moving objects, the saw turned, and the run needing the pad that emits as it stands).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "game/contacts/collision_parent.h"
#include "game/contacts/element_objects.h"
#include "game/game.h"
#include "game/state/assets.h"
#include "game/state/globals.h"
#include "game/state/kinds/bodies.h"
#include "game/state/kinds/element_objects.h"
#include "tests/support/room_assets.h"
#include "tests/support/scenario.h"
#include "tools/autoplay.h"
#include "tools/element_pieces.h"

namespace ritmo {
namespace {

using testing::Scenario;

constexpr const char* setup_of = "R_DEV_CUBE";
constexpr const char* room = "R_TEST_PIECE";
constexpr int piece_from = 1000;
constexpr double beat_px = 300;

struct Case {
    const char* name;
    void (*lay)(SectionLevel&, const PieceSpan&);
    int length;
    // What the world shows with the body in the piece's middle (true) and past its end.
    std::function<bool(World&, bool inside)> shows;
};

double body_size(World& w) {
    const auto* body = dynamic_cast<const O_CONTROL_PLAYERS_ALV_XD*>(w.first(k::O_CONTROL_PLAYERS_ALV_XD));
    return body ? body->tamano : 0;
}

constexpr double on_floor = 350;
// The walker's pen, between its two blocks.
constexpr double pen_from = piece_from + 100, pen_to = piece_from + 250;

const Case cases[] = {
    {"mini", mini_piece, mini_length,
     [](World& w, bool inside) { return real_eq(body_size(w), inside ? 0.25 : 0.5); }},
    {"mirror", mirror_piece, view_piece_length,
     [](World& w, bool inside) { return real_eq(globals_of(w).flip, inside ? 1 : 0); }},
    {"angle", angle_piece, view_piece_length,
     [](World& w, bool inside) { return real_eq(globals_of(w).angle, inside ? 25 : 360); }},
    // The saw, ahead of the body in the middle, has turned; once passed it is out of play.
    {"moving", moving_piece, moving_length, [](World& w, bool inside) {
         const auto* saw = dynamic_cast<const O_ENE_04_new*>(w.first(k::O_ENE_04_new));
         return !inside || (saw && saw->pose.turn > 0);
     }},
    {"far_zoom", zoom_piece, view_piece_length,
     [](World& w, bool inside) { return real_eq(globals_of(w).zoom[0], inside ? 3 : 1); }},
    {"spin", spin_piece, view_piece_length, [](World& w, bool inside) {
         const Globals& g = globals_of(w);
         return inside ? real_eq(g.rotacion[0], 1) && g.angle > 0 : real_eq(g.rotacion[0], 0) && real_eq(g.angle, 360);
     }},
    {"camera", camera_piece, view_piece_length, [](World& w, bool inside) {
         const Globals& g = globals_of(w);
         return real_eq(g.librevuelo[0], inside ? 1 : 0) && real_eq(g.libreview[0], inside ? 0 : 1);
     }},
    // The body runs the walkway: the blocks it stands on count toward their fall, in play
    // or culled behind the view, and those under its jump over the spike stand.
    {"falling", falling_piece, falling_length, [](World& w, bool inside) {
         int stood = 0, blocks = 0;
         for (const Instance* i : w.all_of_including_inactive(k::object393)) {
             ++blocks;
             if (real_eq(static_cast<const object393*>(i)->laquesea, 1)) ++stood;
         }
         return inside ? stood > 0 : 2 * stood >= blocks && stood < blocks;
     }},
    // The walker keeps to its pen, walking, in play or culled behind the view.
    {"walker", walker_piece, walker_length, [](World& w, bool) {
         const std::vector<Instance*> all = w.all_of_including_inactive(k::O_ENE_ESP_01);
         const Instance* walker = all.empty() ? nullptr : all.front();
         return walker && walker->x - 25 >= pen_from - 10 && walker->x + 25 <= pen_to + 10 && walker->hspeed != 0;
     }},
};

// The piece's own lines put into a room as they stand.
std::string room_text(const Case& c, bool with_pad = true) {
    SectionLevel l(room, piece_from + c.length + 1400, {"One piece."});
    runner_start(l, 100);
    l.corridor(0, l.width());
    l.put("OBJ_300_LEVEL_END", piece_from + c.length + 700, 300);
    std::string text = l.text();
    SectionLevel piece("", 0, {});
    c.lay(piece, {piece_from, piece_from + c.length, beat_px});
    for (const std::string& line : piece.lines())
        if (with_pad || line.find("O_PATH_01") == std::string::npos) text += line + "\n";
    return text;
}

class ElementPiece : public ::testing::TestWithParam<Case> {};

TEST_P(ElementPiece, IsCompletedShowsItsEffectAndKillsAnIdleRun) {
    const Case& c = GetParam();
    const std::string text = room_text(c);
    const auto assets = testing::assets_with_room(text, setup_of);
    AutoplayLimits limits;
    limits.margins = false;
    for (int fps : {60, 30}) {
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(fps));
        const AutoplayResult r = autoplay(*assets, room, fps, limits);
        ASSERT_TRUE(r.completed) << r.why;
        EXPECT_FALSE(replay_completes(*assets, room, fps, "", r.steps)) << "an idle run lives";
        // The run found, watched as it passes the piece's middle and then its end.
        Scenario run({text, setup_of}, 1, fps, room);
        run.start(first_game_room());
        run.script(r.script);
        bool middle = false, after = false;
        for (int n = 0; n < r.steps && !after; ++n) {
            run.step();
            const Instance* body = run.world().first(k::O_CONTROL_PLAYERS_ALV_XD);
            if (!body || run.world().room().name != room) continue;
            if (!middle && body->x >= piece_from + c.length / 2) {
                middle = true;
                EXPECT_TRUE(c.shows(run.world(), true)) << "in the middle, step " << n;
            }
            if (body->x >= piece_from + c.length + 300) {
                after = true;
                EXPECT_TRUE(c.shows(run.world(), false)) << "after the end, step " << n;
            }
        }
        EXPECT_TRUE(middle && after);
        if (std::string(c.name) == "moving") {
            const auto without = testing::assets_with_room(room_text(c, false), setup_of);
            EXPECT_FALSE(replay_completes(*without, room, fps, r.script, r.steps)) << "the run needs the pad";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryPiece, ElementPiece, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace ritmo
