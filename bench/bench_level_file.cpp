// The editor's level files with a level of many elements: writing it ("N.ini" through the
// INI module, one visit), and loading it into the editor room, beside reading the same
// instances from a room file's text and making them, in the same rounds. `ratio` is the
// level file's load over the room file's reading, both in milliseconds.
//
//   bench_level_file [--rounds N] [--elements N]
//
// Rounds interleave the three so a change in the machine's load falls on all of them;
// each round prints its figures, the last line the median ratio.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/room.h"
#include "engine/io/files.h"
#include "engine/services/services.h"
#include "game/editor/level_files.h"
#include "game/game.h"
#include "game/state/assets.h"
#include "game/state/elements.h"
#include "game/state/kinds/none.h"

namespace ritmo {
namespace {

using Clock = std::chrono::steady_clock;

constexpr double first_row_y = 100, cell = 50, first_column_x = 200;
constexpr int rows = 14;
constexpr int saved_level = 0;

double ms_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The editor room as --room R_EDITOR enters it, before its warm-up.
std::unique_ptr<World> editor_room(Services& services) {
    std::unique_ptr<World> w = make_game_world(game_assets(), services, 1, 60, "R_EDITOR");
    w->drawing_enabled = false;
    w->start(first_game_room());
    for (int n = 0; n < 10 && w->room().name != "R_EDITOR"; ++n) w->step();
    return w;
}

// The level: the palette's kinds in turn on the grid.
std::vector<PlacedInstance> the_level(int elements) {
    std::vector<int> kinds;
    for (int c = 1; c <= palette_cells; ++c)
        if (palette_kind(c) != k::NONE) kinds.push_back(palette_kind(c));
    std::vector<PlacedInstance> out;
    for (int i = 0; i < elements; ++i) {
        PlacedInstance p;
        p.kind = kinds[static_cast<std::size_t>(i) % kinds.size()];
        p.kind_name = std::string(game_assets().kinds.name_of(p.kind));
        p.x = first_column_x + (i / rows) * cell;
        p.y = first_row_y + (i % rows) * cell;
        out.push_back(p);
    }
    return out;
}

int usage() {
    std::fprintf(stderr, "usage: bench_level_file [--rounds N] [--elements N]\n");
    return 2;
}

}  // namespace
}  // namespace ritmo

int main(int argc, char** argv) {
    using namespace ritmo;
    int rounds = 5, elements = 10'000;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--rounds") && i + 1 < argc) rounds = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--elements") && i + 1 < argc) elements = std::max(1, std::atoi(argv[++i]));
        else return usage();
    }
    std::string folder = (std::filesystem::temp_directory_path() / "ritmo-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) return 1;
    set_save_folder(folder);

    const std::vector<PlacedInstance> level = the_level(elements);
    RoomDesc room;
    room.name = "R_BENCH_LEVEL";
    room.width = 36000;
    room.height = 1000;
    room.instances = level;
    const std::string room_text = write_room(room);

    std::printf("%-6s %9s %10s %10s %10s %8s\n", "round", "elements", "write_ms", "load_ms", "room_ms", "ratio");
    std::vector<double> ratios;
    for (int r = 1; r <= rounds; ++r) {
        double write_ms = 0, load_ms = 0, room_ms = 0;
        {
            Services services = Services::null();
            std::unique_ptr<World> w = editor_room(services);
            for (const PlacedInstance& p : level) w->create_instance(p.kind, p.x, p.y);
            const auto start = Clock::now();
            if (!write_level_file(*w, saved_level)) return 1;
            write_ms = ms_since(start);
        }
        {
            Services services = Services::null();
            std::unique_ptr<World> w = editor_room(services);
            const auto start = Clock::now();
            const LoadReport report = load_level_file(*w, saved_level);
            load_ms = ms_since(start);
            if (report.made < elements) {
                std::fprintf(stderr, "bench_level_file: the load made %d of %d\n", report.made, elements);
                return 1;
            }
        }
        {
            Services services = Services::null();
            std::unique_ptr<World> w = editor_room(services);
            const auto start = Clock::now();
            std::vector<RoomProblem> problems;
            const RoomDesc read = parse_room(room_text, "R_BENCH_LEVEL.room", problems);
            for (const PlacedInstance& p : read.instances) w->create_instance(w->kinds().number_of(p.kind_name), p.x, p.y);
            room_ms = ms_since(start);
        }
        ratios.push_back(load_ms / room_ms);
        std::printf("%-6d %9d %10.2f %10.2f %10.2f %8.2f\n", r, elements, write_ms, load_ms, room_ms, load_ms / room_ms);
        std::printf("RESULT bench=level_file round=%d elements=%d write_ms=%.3f load_ms=%.3f room_ms=%.3f\n", r, elements,
                    write_ms, load_ms, room_ms);
    }
    std::sort(ratios.begin(), ratios.end());
    std::printf("median ratio of the level file's load to the room file's reading: %.2f over %d rounds\n",
                ratios[ratios.size() / 2], rounds);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return 0;
}
