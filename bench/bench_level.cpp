// The step of real levels: committed level inputs replayed in-process, as the command
// line plays them (through the start room, seed 1, at the file's rate), each step timed
// on its own. For each room and rate, with the draw list off and on: the mean, median,
// 99th-percentile and longest step in microseconds, the mean from the third second on
// (past the room's entry, which makes every placed instance), and how many times faster
// than live play the whole replay ran. The last rows play QL_PARTY_TIME with 100,000 more
// inert blocks laid in rows far below its course (the room made that much taller), where
// neither the view nor the wake band ever goes; `ratio` is their mean from the third
// second on over the plain level's (when it ran in the same call).
//
//   bench_level [--reps N] [--only ROOM[:FPS]] [--draw on|off]
//
// `--draw` plays only the rows with the draw list on, or only those with it off (so that a
// counter of the whole run, `perf stat -e instructions`, reads one kind of row).
// Every repetition plays the same steps; the figures are each step's best over the
// repetitions (so one stall of the machine does not count). Each row also prints a
// RESULT line (bench/rounds.sh reads its steps_per_s).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/input_script.h"
#include "engine/io/files.h"
#include "engine/services/services.h"
#include "game/game.h"
#include "game/state/assets.h"
#include "game/state/kinds/bodies.h"
#include "game/state/kinds/play_objects.h"
#include "platform/headless/headless.h"

namespace ritmo {
namespace {

using Clock = std::chrono::steady_clock;

struct Replay {
    std::string room;
    int fps = 60;
    std::string script;
    int steps = 0;
};

bool read_replay(const std::string& room, int fps, Replay& out) {
    const std::string file = data_folder() + "/replays/" + room + (fps == 30 ? "-30" : "") + ".txt";
    const auto text = read_whole_file(file);
    if (!text) return false;
    const std::size_t at = text->rfind("# steps ");
    if (at == std::string::npos) return false;
    out = Replay{room, fps, *text, std::atoi(text->c_str() + at + 8)};
    return out.steps > 0;
}

// The game's tables with the room made taller by `height` and that many blocks laid in
// rows across the new part.
std::unique_ptr<GameAssets> with_far_blocks(const std::string& room, int blocks, double height) {
    auto assets = load_game_assets();
    const RoomDesc* plain = assets->rooms.get(assets->rooms.find(room));
    if (!plain) return nullptr;
    RoomDesc d = *plain;
    const double top = d.height + 2000;   // well below the wake band, which ends at the view's bottom
    d.height += height;
    const int rows = 50;
    const int per_row = (blocks + rows - 1) / rows;
    const double dx = d.width / per_row, dy = (height - 2000) / rows;
    for (int i = 0; i < blocks; ++i) {
        PlacedInstance p;
        p.kind = k::OBJ_0_SOLID;
        p.kind_name = "OBJ_0_SOLID";
        p.x = (i % per_row) * dx;
        p.y = top + (i / per_row) * dy;
        d.instances.push_back(p);
    }
    assets->rooms.add(std::move(d));
    return assets;
}

// One play of the replay: every step's time in microseconds. `completed`: the run ended
// with the level's completion standing, as the committed input's run does.
std::vector<double> play(const GameAssets& assets, const Replay& r, bool drawing, bool& completed) {
    Services services = Services::null();
    std::unique_ptr<World> world = make_game_world(assets, services, 1, r.fps, r.room);
    world->drawing_enabled = drawing;
    HeadlessBackend backend(*world);
    std::vector<std::string> problems;
    backend.set_script(InputScript::parse(r.script, r.room, problems));
    world->start(first_game_room());
    std::vector<double> us(static_cast<std::size_t>(r.steps));
    for (int n = 0; n < r.steps; ++n) {
        const auto start = Clock::now();
        backend.step();
        us[static_cast<std::size_t>(n)] = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    }
    completed = world->exists(k::O_GG);
    return us;
}

struct Figures {
    double mean = 0, median = 0, p99 = 0, max = 0, realtime_x = 0;
    double mean_later = 0;   // over the steps from the third second on, past the room's entry
    bool completed = true;
};

Figures figures_of(std::vector<double> us, int fps) {
    Figures f;
    double total = 0;
    for (double u : us) total += u;
    f.mean = total / static_cast<double>(us.size());
    const std::size_t from = std::min(us.size() - 1, static_cast<std::size_t>(2 * fps));
    double later = 0;
    for (std::size_t i = from; i < us.size(); ++i) later += us[i];
    f.mean_later = later / static_cast<double>(us.size() - from);
    std::sort(us.begin(), us.end());
    f.median = us[us.size() / 2];
    f.p99 = us[std::min(us.size() - 1, static_cast<std::size_t>(0.99 * static_cast<double>(us.size())))];
    f.max = us.back();
    f.realtime_x = static_cast<double>(us.size()) / fps / (total / 1e6);
    return f;
}

// Each step's best over the repetitions.
Figures measure(const GameAssets& assets, const Replay& r, bool drawing, int reps) {
    std::vector<double> best;
    bool completed = true;
    for (int rep = 0; rep < reps; ++rep) {
        bool done = false;
        std::vector<double> us = play(assets, r, drawing, done);
        completed = completed && done;
        if (best.empty()) best = std::move(us);
        else
            for (std::size_t i = 0; i < best.size(); ++i) best[i] = std::min(best[i], us[i]);
    }
    Figures f = figures_of(std::move(best), r.fps);
    f.completed = completed;
    return f;
}

void print_row(const char* label, const Replay& r, bool drawing, const Figures& f, double ratio) {
    std::printf("%-22s %3d %-4s %6d %9.2f %9.2f %9.2f %9.2f %9.1f %9.0f", label, r.fps, drawing ? "on" : "off",
                r.steps, f.mean, f.mean_later, f.median, f.p99, f.max, f.realtime_x);
    if (ratio > 0) std::printf("   ratio %.2f (from 2 s)", ratio);
    if (!f.completed) std::printf("   (the run did not reach the level end)");
    std::printf("\n");
    std::printf("RESULT bench=level room=%s fps=%d drawing=%d steps=%d mean_us=%.3f p99_us=%.3f steps_per_s=%.0f\n",
                label, r.fps, drawing ? 1 : 0, r.steps, f.mean, f.p99, 1e6 / f.mean);
}

int usage() {
    std::fprintf(stderr, "usage: bench_level [--reps N] [--only ROOM[:FPS]] [--draw on|off]\n");
    return 2;
}

}  // namespace
}  // namespace ritmo

int main(int argc, char** argv) {
    using namespace ritmo;
    int reps = 3;
    std::string only_room;
    int only_fps = 0;
    int only_draw = -1;   // both
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--reps") && i + 1 < argc) {
            reps = std::max(1, std::atoi(argv[++i]));
        } else if (!std::strcmp(argv[i], "--only") && i + 1 < argc) {
            only_room = argv[++i];
            if (const auto colon = only_room.find(':'); colon != std::string::npos) {
                only_fps = std::atoi(only_room.c_str() + colon + 1);
                only_room.resize(colon);
            }
        } else if (!std::strcmp(argv[i], "--draw") && i + 1 < argc) {
            const std::string d = argv[++i];
            if (d != "on" && d != "off") return usage();
            only_draw = d == "on";
        } else {
            return usage();
        }
    }
    // The start room reads and writes data.ini: a save folder of the run's own.
    std::string folder = (std::filesystem::temp_directory_path() / "ritmo-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) return 1;
    set_save_folder(folder);

    const GameAssets& assets = game_assets();
    std::printf("%-22s %3s %-4s %6s %9s %9s %9s %9s %9s %9s\n", "room", "fps", "draw", "steps", "mean_us", "from_2s_us",
                "median_us", "p99_us", "max_us", "realtime_x");
    Figures plain[2];   // QL_PARTY_TIME at 60, drawing off and on
    for (const char* room : {"QL_PARTY_TIME", "R_SW_05", "LVL_01_WORLD_08"}) {
        for (int fps : {60, 30}) {
            if ((!only_room.empty() && only_room != room) || (only_fps && only_fps != fps)) continue;
            Replay r;
            if (!read_replay(room, fps, r)) {
                std::fprintf(stderr, "bench_level: no input for %s at %d\n", room, fps);
                continue;
            }
            for (bool drawing : {false, true}) {
                if (only_draw >= 0 && drawing != (only_draw == 1)) continue;
                const Figures f = measure(assets, r, drawing, reps);
                print_row(room, r, drawing, f, 0);
                if (fps == 60 && std::string(room) == "QL_PARTY_TIME") plain[drawing] = f;
            }
        }
    }
    if (only_room.empty() || only_room == "FAR_BLOCKS") {
        Replay r;
        const auto far = with_far_blocks("QL_PARTY_TIME", 100000, 12000);
        if (far && read_replay("QL_PARTY_TIME", 60, r)) {
            for (bool drawing : {false, true}) {
                if (only_draw >= 0 && drawing != (only_draw == 1)) continue;
                const Figures f = measure(*far, r, drawing, reps);
                const Figures& p = plain[drawing];
                print_row("QL_PARTY_TIME+100k", r, drawing, f, p.mean_later > 0 ? f.mean_later / p.mean_later : 0);
            }
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return 0;
}
