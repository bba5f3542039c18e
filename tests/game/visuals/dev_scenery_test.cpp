// The scenery's development room as the command line plays it, through the start room,
// with its committed inputs at both rates and the two settings in the save file: every
// kind stands in it while both show the scenery, the lasers follow the theme, the rising
// laser flies off from its trigger, and each setting at 1 keeps its kinds away without
// changing the room's random draws.
#include <gtest/gtest.h>

#include <fstream>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/real.h"
#include "game/state/kinds/element_objects.h"
#include "game/state/kinds/effects.h"
#include "game/state/kinds/scenery.h"
#include "tests/support/level_run.h"
#include "tests/support/replay_input.h"
#include "tests/support/scenario.h"

namespace ritmo {
namespace {

using testing::Scenario;

constexpr const char* room = "R_DEV_SCENERY";

const int decorations[] = {k::O_C_QUILLON_09, k::O_DECO_001, k::O_08, k::O_C_QUILLON_04, k::O_C_QUILLON_08};
const int effects[] = {k::O_LASERS_XD, k::O_LASERS_ENSIMA, k::O_LASERS_RODANDO__V,
                       k::O_RTX_01,    k::O_RTX_02,        k::O_RTX_03};
const int lasers[] = {k::O_LASERS_XD, k::O_LASERS_ENSIMA, k::O_LASERS_RODANDO__V};

using Watch = std::function<void(Scenario& s)>;

// Plays the room's input at `fps` with the two settings; `watch` sees every step, and
// the scenario is handed back at the input's last step.
void play(int fps, int quillon, int rtx, const Watch& watch, const Watch& at_end) {
    const testing::ReplayInput r = testing::read_replay(fps == 60 ? "R_DEV_SCENERY.txt" : "R_DEV_SCENERY-30.txt");
    ASSERT_GT(r.steps, 20);
    Scenario s(1, fps, room);
    std::ofstream(s.save_folder().file("data.ini"))
        << "[perfil]\nglobal.quillon[00]=" << quillon << "\nglobal.rtx[00]=" << rtx << "\n";
    if (testing::play_to_level_end(s, r, room, watch)) at_end(s);
}

// The laser's frame and opacity for a theme index.
std::pair<double, double> theme_frame(double index) {
    if (index < 3) return {0, 0};
    return {index - 3, 1};
}

// Where the view particles stand at the end.
std::vector<std::pair<double, double>> view_particles(Scenario& s) {
    std::vector<std::pair<double, double>> out;
    for (int kind : {k::particula_view_xdd, k::particula_view_xdd2})
        for (const Instance* p : s.world().all_of(kind)) out.push_back({p->x, p->y});
    return out;
}

TEST(DevScenery, EveryKindStandsAndTheLasersFollowTheTheme) {
    for (int fps : {60, 30}) {
        SCOPED_TRACE(fps);
        std::vector<double> indices;
        double last_index = 0;
        int checked = 0;
        std::set<std::uint64_t> awake_before;
        play(
            fps, 0, 0,
            [&](Scenario& s) {
                const double index = s.g().color[0];
                if (s.room() != room) return;
                // A laser awake this step and the step before took the theme of the step
                // before: the colour triggers are met after the lasers' step.
                std::set<std::uint64_t> awake;
                for (int kind : lasers)
                    for (const Instance* l : s.world().all_of(kind)) {
                        awake.insert(l->handle().serial);
                        if (!awake_before.count(l->handle().serial)) continue;
                        const auto [frame, alpha] = theme_frame(last_index);
                        EXPECT_DOUBLE_EQ(l->image_index, frame) << kind << " at index " << last_index;
                        EXPECT_DOUBLE_EQ(l->image_alpha, alpha) << kind << " at index " << last_index;
                        ++checked;
                    }
                if (indices.empty() || indices.back() != index) indices.push_back(index);
                last_index = index;
                awake_before = awake;
            },
            [&](Scenario& s) {
                World& w = s.world();
                for (int kind : decorations) EXPECT_TRUE(w.exists_including_inactive(kind)) << kind;
                for (int kind : effects) EXPECT_TRUE(w.exists_including_inactive(kind)) << kind;
                const Instance* orb = w.first_including_inactive(k::O_ORBE_01);
                const Instance* glow = w.first_including_inactive(k::O_C_QUILLON_09);
                ASSERT_TRUE(orb && glow);
                EXPECT_EQ(w.count_including_inactive(k::O_C_QUILLON_09), 1);
                EXPECT_DOUBLE_EQ(glow->x, orb->x);
                EXPECT_DOUBLE_EQ(glow->y, orb->y);
                const Instance* rising = w.first_including_inactive(k::O_LASERS_ENSIMA);
                EXPECT_LT(rising->x, rising->xstart - 300) << "it flew off to the left";
                EXPECT_DOUBLE_EQ(rising->hspeed, -30);
            });
        EXPECT_EQ(indices, (std::vector<double>{0, 3, 4, 12, 11, 1}));
        EXPECT_GT(checked, 50) << "lasers were seen awake";
    }
}

TEST(DevScenery, EachSettingAtOneKeepsItsKindsAwayAndTheDrawsStay) {
    for (int fps : {60, 30}) {
        SCOPED_TRACE(fps);
        std::vector<std::pair<double, double>> shown, hidden;
        play(fps, 0, 0, {}, [&](Scenario& s) { shown = view_particles(s); });
        play(fps, 0, 1, {}, [&](Scenario& s) {
            for (int kind : effects) EXPECT_FALSE(s.world().exists_including_inactive(kind)) << kind;
            for (int kind : decorations) EXPECT_TRUE(s.world().exists_including_inactive(kind)) << kind;
            hidden = view_particles(s);
        });
        EXPECT_FALSE(shown.empty());
        EXPECT_EQ(shown, hidden) << "the view particles stand where they stood with the lasers";
        play(fps, 1, 0, {}, [&](Scenario& s) {
            for (int kind : decorations) EXPECT_FALSE(s.world().exists_including_inactive(kind)) << kind;
            for (int kind : effects) EXPECT_TRUE(s.world().exists_including_inactive(kind)) << kind;
        });
    }
}

}  // namespace
}  // namespace ritmo
