// Any bytes as a level file, loaded into the editor room as the list opens a level.
// Afterwards:
// - only what a level is made of was made: the palette's kinds, floor tiles (dropped),
//   death markers and at most one start marker, within the load's limits;
// - every instance made stands at a finite place, with a finite angle;
// - a save of the room so loaded loads again to the same elements.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/core/world.h"
#include "engine/services/services.h"
#include "game/editor/floor_editor.h"
#include "game/editor/level_files.h"
#include "game/game.h"
#include "game/state/elements.h"
#include "game/state/globals.h"
#include "game/state/kinds/editor.h"
#include "tests/fuzz/fuzz_support.h"

using namespace ritmo;

namespace {

constexpr int fuzzed_level = 5, saved_again = 6;

Services services;

// A fresh game world in the editor room, as a run with --room R_EDITOR enters it (its
// warm-up never runs: the load is what is fuzzed).
std::unique_ptr<World> editor_room() {
    std::unique_ptr<World> w = make_game_world(services, /*seed=*/1, 0, "R_EDITOR");
    fuzz::check(w->start(first_game_room()), "the start room can be entered");
    for (int i = 0; i < 10 && w->room().name != "R_EDITOR"; ++i) w->step();
    fuzz::check(w->room().name == "R_EDITOR", "the editor room is reached");
    return w;
}

bool level_kind(int kind) {
    return palette_cell_of(kind) > 0 || kind == k::obj_floor || kind == k::obj_x || kind == k::EDITOR_CUBO_START;
}

using Placed = std::tuple<int, double, double, double>;

// The level's instances, in a fixed order; the room's own objects stay out.
std::vector<Placed> level_of(World& w) {
    std::vector<Placed> out;
    for (Instance* i : w.all_of_including_inactive(all_kinds))
        if (level_kind(i->kind()) && i->alive())
            out.emplace_back(i->kind(), static_cast<double>(i->x), static_cast<double>(i->y),
                             static_cast<double>(i->image_angle));
    std::sort(out.begin(), out.end());
    return out;
}

void clear_level(World& w) {
    for (Instance* i : w.all_of_including_inactive(all_kinds))
        if (level_kind(i->kind()) && i->kind() != k::EDITOR_CUBO_START) i->destroy();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::keep_stderr();
    fuzz::scratch_save_folder();
    services = Services::null();
    editor_room();   // the game's tables, once
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    fuzz::clear_scratch_save_folder();
    fuzz::put_file(level_file_name(fuzzed_level), bytes);
    const std::unique_ptr<World> world = editor_room();
    World& w = *world;

    std::vector<std::uint64_t> before;
    for (Instance* i : w.all_of_including_inactive(all_kinds)) before.push_back(i->id());
    std::vector<std::string> said;
    const LoadReport first = load_level_file(w, fuzzed_level, &said);
    fuzz::check(first.made <= level_instances_max + 1, "a load makes at most its limit");
    fuzz::check(said.size() <= static_cast<std::size_t>(level_report_lines) + 1, "a load says at most its lines");
    int markers = 0;
    for (Instance* i : w.all_of_including_inactive(all_kinds)) {
        if (!i->alive()) continue;
        const double x = i->x, y = i->y, a = i->image_angle;
        fuzz::check(std::isfinite(x) && std::isfinite(y) && std::isfinite(a), "every instance stands at a finite place",
                    [&] { return std::string(w.kinds().name_of(i->kind())); });
        if (i->kind() == k::EDITOR_CUBO_START) ++markers;
        if (i->kind() == k::obj_floor)
            fuzz::check(static_cast<obj_floor*>(i)->follow == 0, "a loaded floor tile starts dropped");
    }
    fuzz::check(markers <= 1, "a load leaves one start marker at most");
    for (Instance* i : w.all_of_including_inactive(all_kinds))
        if (i->alive() && std::find(before.begin(), before.end(), i->id()) == before.end())
            fuzz::check(level_kind(i->kind()), "a load makes only what a level is made of",
                        [&] { return std::string(w.kinds().name_of(i->kind())); });

    const std::vector<Placed> loaded = level_of(w);
    fuzz::check(write_level_file(w, saved_again), "the loaded level can be saved");
    clear_level(w);
    load_level_file(w, saved_again, &said);
    fuzz::check(level_of(w) == loaded, "a saved level loads again to the same elements");
    return 0;
}
