// The beat play room at its busiest: stage 1 played from its development room, as the
// command line plays it (through the start room, seed 1), with the player kept alive (its
// lives filled every step, so no death restarts the stage), to the stage's end. Every
// step is timed on its own, with the draw list on; the figure is the costliest stretch of
// 600 steps in a row, as the mean step of that stretch in microseconds, with the longest
// single step and the mean of the whole run.
//
//   bench_beat [--reps N]
//
// Every repetition plays the same steps; each step's figure is its best over the
// repetitions. The last line is a RESULT line.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/io/files.h"
#include "engine/services/services.h"
#include "game/beatgame/player.h"
#include "game/game.h"
#include "game/state/assets.h"
#include "game/state/kinds/beatgame.h"
#include "platform/headless/headless.h"

namespace ritmo {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int stage_steps = 5450 + 220;   // to the end cue, and on to the stage menu
constexpr int stretch = 600;

std::vector<double> play_once(const GameAssets& assets) {
    Services services = Services::null();
    std::unique_ptr<World> world = make_game_world(assets, services, 1, 0, "R_DEV_BEAT_01");
    HeadlessBackend backend(*world);
    world->start(first_game_room());
    std::vector<double> us;
    us.reserve(stage_steps);
    for (int i = 0; i < stage_steps; ++i) {
        if (Instance* p = world->first(k::O_PLAYER_01_new)) static_cast<O_PLAYER_01_new*>(p)->vida = 5;
        const auto t0 = Clock::now();
        backend.step();
        us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
    return us;
}

}  // namespace
}  // namespace ritmo

int main(int argc, char** argv) {
    using namespace ritmo;
    int reps = 3;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--reps") == 0 && i + 1 < argc) reps = std::max(1, std::atoi(argv[++i]));
    set_save_folder("/tmp/ritmo-bench-beat");
    const GameAssets& assets = game_assets();
    std::vector<double> best;
    for (int r = 0; r < reps; ++r) {
        const std::vector<double> us = play_once(assets);
        if (best.empty()) best = us;
        for (std::size_t i = 0; i < us.size() && i < best.size(); ++i) best[i] = std::min(best[i], us[i]);
    }
    double window = 0, worst_window = 0, total = 0;
    std::size_t worst_at = 0;
    for (std::size_t i = 0; i < best.size(); ++i) {
        window += best[i];
        total += best[i];
        if (i >= stretch) window -= best[i - stretch];
        if (i + 1 >= stretch && window > worst_window) {
            worst_window = window;
            worst_at = i + 1 - stretch;
        }
    }
    const double longest = best.empty() ? 0 : *std::max_element(best.begin(), best.end());
    std::printf("stage 1, %zu steps, best of %d: costliest %d steps from step %zu: %.2f us a step; longest step "
                "%.1f us; mean %.2f us\n",
                best.size(), reps, stretch, worst_at + 1, worst_window / stretch, longest, total / best.size());
    std::printf("RESULT bench=beat stage=1 steps=%zu worst600_us=%.3f longest_us=%.3f mean_us=%.3f\n", best.size(),
                worst_window / stretch, longest, total / best.size());
    return 0;
}
