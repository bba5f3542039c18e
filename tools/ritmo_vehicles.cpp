// ritmo_vehicles [--data DIR] [ROOM]: writes the vehicles' development room (or ROOM:
// R_DEV_VEHICLES, R_DEV_WAVE or R_DEV_BODIES) from its sections (DIR/rooms/ROOM.room), then plays it as the command line does (through the
// start room, seed 1) at 60 and at 30 steps per second, deciding before every step from
// the world as it stands what the pointer does, and writes what it did as the room's
// inputs (DIR/replays/ROOM.txt and -30.txt), each played once more from the start
// before it is written.
//
// The rule player (tools/rule_player.h) plays it: a rule for each vehicle. It fails
// (status 1) when the body dies or the level end is not reached.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/files.h"
#include "game/game.h"
#include "game/state/assets.h"
#include "tools/autoplay.h"
#include "tools/rule_player.h"
#include "tools/sections.h"

namespace ritmo {
namespace {

// One rate's input, or "" when the player failed.
std::string play_at(const GameAssets& assets, const std::string& room_name, int fps) {
    const RulePlay p = rule_play(assets, room_name, fps, 4000);
    if (!p.completed) {
        std::fprintf(stderr, "%s\n", p.why.c_str());
        return "";
    }
    // Checked while the completion object still waits to leave the room: it goes 101
    // steps after its making at 60 steps per second, 51 at 30.
    const int steps = p.completed_at + (fps == 30 ? 25 : 50);
    if (!replay_completes(assets, room_name, fps, p.script, steps)) {
        std::fprintf(stderr, "ritmo_vehicles: the input at %d does not play again\n", fps);
        return "";
    }
    return "# " + room_name + " at " + std::to_string(fps) +
           " steps per second (through the start room, seed 1), as\n"
           "# build/tools/ritmo_vehicles played it: every press at the jump zone in the view.\n" +
           p.script + "# steps " + std::to_string(steps) + "\n";
}

bool write(const std::string& path, const std::string& text) {
    if (write_file_atomic(path, text)) return true;
    std::fprintf(stderr, "ritmo_vehicles: cannot write %s\n", path.c_str());
    return false;
}

}  // namespace
}  // namespace ritmo

int main(int argc, char** argv) {
    using namespace ritmo;
    std::string data = "data", room_name = "R_DEV_VEHICLES";
    int at = 1;
    if (argc > 2 && std::string(argv[1]) == "--data") {
        data = argv[2];
        at = 3;
    }
    if (at < argc) room_name = argv[at++];
    const struct {
        const char* name;
        SectionLevel (*level)();
    } rooms[] = {{"R_DEV_VEHICLES", vehicles_level}, {"R_DEV_WAVE", wave_level}, {"R_DEV_BODIES", bodies_level}};
    SectionLevel (*level)() = nullptr;
    for (const auto& r : rooms)
        if (room_name == r.name) level = r.level;
    if (at != argc || !level) {
        std::fprintf(stderr, "usage: ritmo_vehicles [--data DIR] [R_DEV_VEHICLES|R_DEV_WAVE|R_DEV_BODIES]\n");
        return 2;
    }
    const std::string text = level().text();
    std::vector<RoomProblem> problems;
    RoomDesc desc = parse_room(text, room_name + ".room", problems);
    if (!problems.empty()) {
        std::fprintf(stderr, "ritmo_vehicles: %s\n", problems.front().text().c_str());
        return 1;
    }
    // The room as written now, in place of the one the tables read from the data folder.
    std::unique_ptr<GameAssets> assets = load_game_assets();
    assets->rooms.add(std::move(desc));
    if (!write(data + "/rooms/" + room_name + ".room", text)) return 1;
    for (int fps : {60, 30}) {
        const std::string input = play_at(*assets, room_name, fps);
        if (input.empty()) return 1;
        const std::string file = room_name + (fps == 30 ? "-30" : "") + ".txt";
        if (!write(data + "/replays/" + file, input)) return 1;
    }
    return 0;
}
