#include "game/levelflow/level_rooms.h"

#include <string>

#include "engine/core/world.h"
#include "game/state/catalogue.h"
#include "game/state/globals.h"
#include "game/state/kinds/effects.h"
#include "game/state/kinds/level_life.h"
#include "game/state/kinds/play_objects.h"
#include "game/state/kinds/startup.h"
#include "game/state/run_state.h"

namespace ritmo {

namespace {

void write_identity(Globals& g, const LevelRoom& r) {
    if (r.clears_identity) clear_identities(g);
    if (r.identity) identity_value(g, *r.identity) = r.value;
}

// The row's flag, or its catalogue entry's.
std::optional<MusicFlag> flag_of(const LevelRoom& r) {
    if (!r.catalogue_flag) return r.flag;
    for (const CatalogueEntry& e : catalogue())
        if (std::string_view(e.room) == r.room) return catalogue_music_flag(e.index);
    return std::nullopt;
}

// A completion that no route claims goes back to the menu the level was entered from;
// restarts and the warm-up enter the room from itself and keep what was recorded.
void remember_entry(World& w) {
    const std::string& from = w.room().entered_from;
    if (!from.empty() && !level_room(from)) globals_of(w).entry_menu_room = from;
}

}  // namespace

void set_up_level_room(World& w, const LevelRoom& r) {
    Globals& g = globals_of(w);
    reset_run_state(g, r.run_start());
    write_identity(g, r);
    clear_music_flags(g);
    if (const auto flag = flag_of(r)) music_flag(g, *flag) = 1;
    remember_entry(w);
    // The background tinter reads the palettes as it is made, so they are written first.
    w.create_instance(k::O_TILES_TEMATICOS, 0, 0);
    w.create_instance(k::O_TILES_FONDOS, 0, 0);
    w.create_instance(k::OPEN, 0, 0);
    w.create_instance(k::O_PAUSE, 850, 30);
}

void register_level_rooms(RoomTable& rooms) {
    for (const LevelRoom& r : levels()) rooms.set_setup(r.room, [&r](World& w) { set_up_level_room(w, r); });
}

}  // namespace ritmo
