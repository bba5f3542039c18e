// The beat play room at its busiest: stage 1 played from its development room, as the
// command line plays it (through the start room, seed 1), with the player kept alive (its
// lives filled every step, so no death restarts the stage), to the stage's end. Every
// step is timed on its own, with the draw list on; the figure is the costliest stretch of
// 600 steps in a row, as the mean step of that stretch in microseconds, with the longest
// single step and the mean of the whole run. Each step is timed twice: by the wall clock,
// and by the processor time of the stepping thread, which a busy shared machine does not
// inflate by the time it gave to other programs.
//
//   bench_beat [--reps N]
//
// Every repetition plays the same steps; each step's figure is its best over the
// repetitions. The last line is a RESULT line.
#include <algorithm>
#include <chrono>
#include <ctime>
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
constexpr std::size_t stretch = 600;

double thread_cpu_us() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e6 + t.tv_nsec / 1e3;
}

struct Timings {
    std::vector<double> wall, cpu;   // microseconds, one a step
    std::vector<int> instances, sprays;   // at each step's end: all, and the shots' particles
};

// The costliest stretch of `stretch` steps in a row: its first step (from 0) and its sum.
struct Stretch {
    std::size_t at = 0;
    double sum = 0;
};

Stretch costliest(const std::vector<double>& us) {
    Stretch worst;
    double window = 0;
    for (std::size_t i = 0; i < us.size(); ++i) {
        window += us[i];
        if (i >= stretch) window -= us[i - stretch];
        if (i + 1 >= stretch && window > worst.sum) worst = {i + 1 - stretch, window};
    }
    return worst;
}

Timings play_once(const GameAssets& assets) {
    Services services = Services::null();
    std::unique_ptr<World> world = make_game_world(assets, services, 1, 0, "R_DEV_BEAT_01");
    HeadlessBackend backend(*world);
    world->start(first_game_room());
    Timings t;
    t.wall.reserve(stage_steps);
    t.cpu.reserve(stage_steps);
    for (int i = 0; i < stage_steps; ++i) {
        if (Instance* p = world->first(k::O_PLAYER_01_new)) static_cast<O_PLAYER_01_new*>(p)->vida = 5;
        // The processor clock is read outside the wall clock's interval: it is a call into
        // the kernel, and inside it would be counted as part of the step.
        const double c0 = thread_cpu_us();
        const auto t0 = Clock::now();
        backend.step();
        const auto t1 = Clock::now();
        t.cpu.push_back(thread_cpu_us() - c0);
        t.wall.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        t.instances.push_back(world->count(all_kinds));
        t.sprays.push_back(world->count(k::O_PARTICULA_CIRCULO));
    }
    return t;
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
    Timings best;
    for (int r = 0; r < reps; ++r) {
        const Timings t = play_once(assets);
        if (best.wall.empty()) best = t;   // the counts are the same in every repetition
        for (std::size_t i = 0; i < t.wall.size() && i < best.wall.size(); ++i) {
            best.wall[i] = std::min(best.wall[i], t.wall[i]);
            best.cpu[i] = std::min(best.cpu[i], t.cpu[i]);
        }
    }
    const Stretch wall = costliest(best.wall), cpu = costliest(best.cpu);
    double total = 0;
    for (double us : best.wall) total += us;
    const std::size_t n = best.wall.size();
    const std::size_t longest_at = n ? static_cast<std::size_t>(std::max_element(best.wall.begin(), best.wall.end()) - best.wall.begin()) : 0;
    const double longest = n ? best.wall[longest_at] : 0;
    double instances = 0, sprays = 0;
    for (std::size_t i = wall.at; i < wall.at + stretch && i < n; ++i) {
        instances += best.instances[i];
        sprays += best.sprays[i];
    }
    std::printf("stage 1, %zu steps, best of %d: costliest %zu steps from step %zu: %.2f us a step (processor time "
                "%.2f us, from step %zu); longest step %.1f us (step %zu); mean %.2f us; in that stretch %.0f instances, %.0f of them "
                "the shots' particles\n",
                n, reps, stretch, wall.at + 1, wall.sum / stretch, cpu.sum / stretch, cpu.at + 1, longest,
                longest_at + 1, n ? total / n : 0, instances / stretch, sprays / stretch);
    std::printf("RESULT bench=beat stage=1 steps=%zu worst600_us=%.3f worst600_cpu_us=%.3f longest_us=%.3f "
                "mean_us=%.3f\n",
                n, wall.sum / stretch, cpu.sum / stretch, longest, n ? total / n : 0);
    return 0;
}
