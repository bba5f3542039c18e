// The editor room's step with a built level in it: 5,000 elements of the palette's kinds
// placed on the grid across the room, above the runner's path, then a step while editing
// and a step of test play, each in microseconds. Beside them, in the same rounds, the step
// of a real level (QL_PARTY_TIME's committed input at 60, drawing off, from its third
// second on, as bench_level measures it); `ratio` is the test play's mean over the level's.
//
//   bench_editor [--rounds N] [--elements N]
//
// Rounds interleave the three so a change in the machine's load falls on all of them;
// each round prints its figures and the ratio, and the last line the median ratio.
//
// The test play's and the level's timed steps run in functions of their own
// (time_test_play, time_level), so a profiler can count one of them alone, for instance
//   valgrind --tool=callgrind --toggle-collect='*time_test_play*' build/bench/bench_editor --rounds 1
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
#include "game/editor/test_play.h"
#include "game/game.h"
#include "game/state/assets.h"
#include "game/state/elements.h"
#include "game/state/globals.h"
#include "game/state/kinds/editor.h"
#include "platform/headless/headless.h"

namespace ritmo {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int editing_steps = 600, test_steps = 1200, warm_up_limit = 400;
// The building rows above the runner's path (it runs on y 800) and the grid's cell.
constexpr double first_row_y = 200, last_row_y = 550, cell = 50, first_column_x = 200;

double mean_us(const std::vector<double>& us, std::size_t from = 0) {
    double total = 0;
    for (std::size_t i = from; i < us.size(); ++i) total += us[i];
    return total / static_cast<double>(us.size() - from);
}

template <class F>
std::vector<double> time_steps(HeadlessBackend& backend, int steps, F&& before_each) {
    std::vector<double> us(static_cast<std::size_t>(steps));
    for (int n = 0; n < steps; ++n) {
        before_each(n);
        const auto start = Clock::now();
        backend.step();
        us[static_cast<std::size_t>(n)] = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    }
    return us;
}

// The timed cases, apart for a profiler.
[[gnu::noinline, gnu::noipa]] double time_editing(HeadlessBackend& backend) {
    return mean_us(time_steps(backend, editing_steps, [](int) {}));
}
[[gnu::noinline, gnu::noipa]] double time_test_play(HeadlessBackend& backend) {
    return mean_us(time_steps(backend, test_steps, [](int) {}));
}
[[gnu::noinline, gnu::noipa]] double time_level(HeadlessBackend& backend, int steps) {
    return mean_us(time_steps(backend, steps, [](int) {}), 120);
}

// The palette's kinds in cell order, each cell that offers one.
std::vector<int> palette_kinds() {
    std::vector<int> kinds;
    for (int c = 1; c <= palette_cells; ++c)
        if (palette_kind(c) != k::NONE) kinds.push_back(palette_kind(c));
    return kinds;
}

struct EditorFigures {
    double editing = 0, test = 0;
    bool ready = false;
};

EditorFigures measure_editor(const GameAssets& assets, int elements) {
    EditorFigures f;
    Services services = Services::null();
    std::unique_ptr<World> world = make_game_world(assets, services, 1, 60, "R_EDITOR");
    world->drawing_enabled = false;
    HeadlessBackend backend(*world);
    world->start(first_game_room());
    // The room's entry and the runner's warm-up, until the start marker stands.
    for (int n = 0; n < warm_up_limit && !world->exists(k::EDITOR_CUBO_START); ++n) backend.step();
    if (world->room().name != "R_EDITOR" || !world->exists(k::EDITOR_CUBO_START)) return f;
    const std::vector<int> kinds = palette_kinds();
    const int columns = static_cast<int>((world->room().width - 2 * first_column_x) / cell);
    const int rows = static_cast<int>((last_row_y - first_row_y) / cell) + 1;
    for (int i = 0; i < elements && i < columns * rows; ++i)
        world->create_instance(kinds[static_cast<std::size_t>(i) % kinds.size()], first_column_x + (i % columns) * cell,
                               first_row_y + (i / columns) * cell);
    f.editing = time_editing(backend);
    start_test(*world, StartPath::key_or_timer);
    f.test = time_test_play(backend);
    f.ready = globals_of(*world).editortest == 1;
    return f;
}

// The level's steps from its third second on.
double measure_level(const GameAssets& assets, const std::string& script, int steps) {
    Services services = Services::null();
    std::unique_ptr<World> world = make_game_world(assets, services, 1, 60, "QL_PARTY_TIME");
    world->drawing_enabled = false;
    HeadlessBackend backend(*world);
    std::vector<std::string> problems;
    backend.set_script(InputScript::parse(script, "QL_PARTY_TIME", problems));
    world->start(first_game_room());
    return time_level(backend, steps);
}

int usage() {
    std::fprintf(stderr, "usage: bench_editor [--rounds N] [--elements N]\n");
    return 2;
}

}  // namespace
}  // namespace ritmo

int main(int argc, char** argv) {
    using namespace ritmo;
    int rounds = 5, elements = 5000;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--rounds") && i + 1 < argc) rounds = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--elements") && i + 1 < argc) elements = std::max(0, std::atoi(argv[++i]));
        else return usage();
    }
    // The start room reads and writes data.ini: a save folder of the run's own.
    std::string folder = (std::filesystem::temp_directory_path() / "ritmo-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) return 1;
    set_save_folder(folder);

    const auto text = read_whole_file(data_folder() + "/replays/QL_PARTY_TIME.txt");
    const std::size_t at = text ? text->rfind("# steps ") : std::string::npos;
    if (at == std::string::npos) {
        std::fprintf(stderr, "bench_editor: no input for QL_PARTY_TIME\n");
        return 1;
    }
    const int level_steps = std::atoi(text->c_str() + at + 8);

    const GameAssets& assets = game_assets();
    std::printf("%-6s %9s %12s %14s %14s %8s\n", "round", "elements", "editing_us", "test_play_us", "level_us", "ratio");
    std::vector<double> ratios;
    for (int r = 1; r <= rounds; ++r) {
        const EditorFigures e = measure_editor(assets, elements);
        if (!e.ready) {
            std::fprintf(stderr, "bench_editor: the editor room did not start its test\n");
            return 1;
        }
        const double level = measure_level(assets, *text, level_steps);
        ratios.push_back(e.test / level);
        std::printf("%-6d %9d %12.2f %14.2f %14.2f %8.2f\n", r, elements, e.editing, e.test, level, e.test / level);
        std::printf("RESULT bench=editor round=%d elements=%d editing_us=%.3f test_us=%.3f level_us=%.3f\n", r, elements,
                    e.editing, e.test, level);
    }
    std::sort(ratios.begin(), ratios.end());
    std::printf("median ratio of the test play's step to the level's: %.2f over %d rounds\n",
                ratios[ratios.size() / 2], rounds);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return 0;
}
