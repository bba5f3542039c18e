// ritmo_levelgen [--data DIR] [--attempts N] [ROOM...]: lays out a course for each level
// room (every room of the level-room tables when none is named), plays it with the
// automatic player at 60 and at 30 steps per second, and keeps the first course that both
// complete: DIR/rooms/ROOM.room, DIR/replays/ROOM.txt and DIR/replays/ROOM-30.txt. Every
// input is played once more from the start before it is written. Deterministic: the
// same tables give the same files.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "engine/io/files.h"
#include "engine/services/services.h"
#include "game/game.h"
#include "game/levelflow/level_rooms.h"
#include "game/state/assets.h"
#include "game/state/globals.h"
#include "game/state/kinds.h"
#include "tools/autoplay.h"
#include "tools/course.h"

namespace ritmo {
namespace {

constexpr double default_tempo = 120;

struct Pace {
    double tempo = default_tempo;   // of the track the room starts, beats per minute
    double speed = 600;             // the runner's pace, px a second
};

// The track the level's selector starts after the room's set-up, and the runner's pace.
Pace pace_of(const GameAssets& assets, const std::string& room) {
    Pace p;
    Services services = Services::null();
    std::unique_ptr<World> w = make_game_world(assets, services, 1, 60);
    if (!w->start("R_ENGINE_DEMO")) return p;
    if (const RoomSetup* setup = assets.rooms.setup(room)) (*setup)(*w);
    w->create_instance(k::O_MUSICA_DARKNESS, 0, 0);
    for (const Audio::Voice& v : w->audio().voices()) {
        if (const SoundInfo* s = assets.sounds.get(v.sound)) {
            p.tempo = s->tempo;
            break;
        }
    }
    // Free movement walks at the room's tier: 3 runs as auto-run does, 2 at three quarters.
    if (const LevelRoom* row = level_room(room); row && real_eq(row->play_mode, 2) && real_eq(row->walking_tier, 2))
        p.speed = 450;
    return p;
}

std::vector<std::string> every_level_room() {
    std::vector<std::string> out;
    for (const LevelRoom& r : game_level_rooms()) out.push_back(r.room);
    for (const LevelRoom& r : further_level_rooms()) out.push_back(r.room);
    return out;
}

bool write(const std::string& path, const std::string& text) {
    if (write_file_atomic(path, text)) return true;
    std::fprintf(stderr, "ritmo_levelgen: cannot write %s\n", path.c_str());
    return false;
}

bool generate(GameAssets& assets, const std::string& data, const std::string& room, int attempts) {
    const CourseStyle style = course_style(room);
    const Pace pace = pace_of(assets, room);
    for (int attempt = 0; attempt < attempts; ++attempt) {
        const std::string text = make_course(room, style, pace.tempo, pace.speed, attempt);
        std::vector<RoomProblem> problems;
        RoomDesc desc = parse_room(text, room + ".room", problems);
        if (!problems.empty()) {
            std::fprintf(stderr, "ritmo_levelgen: %s\n", problems.front().text().c_str());
            return false;
        }
        assets.rooms.add(std::move(desc));
        AutoplayResult runs[2];
        const int rates[2] = {60, 30};
        bool ok = true;
        for (int i = 0; i < 2 && ok; ++i) {
            runs[i] = autoplay(assets, room, rates[i]);
            ok = runs[i].completed && replay_completes(assets, room, rates[i], runs[i].script, runs[i].steps);
            if (!ok)
                std::fprintf(stderr, "  %s course %d at %d: %s\n", room.c_str(), attempt, rates[i],
                             runs[i].completed ? "its input does not replay" : runs[i].why.c_str());
        }
        if (!ok) continue;
        if (!write(data + "/rooms/" + room + ".room", text) ||
            !write(data + "/replays/" + room + ".txt", replay_file_text(room, 60, runs[0])) ||
            !write(data + "/replays/" + room + "-30.txt", replay_file_text(room, 30, runs[1])))
            return false;
        std::printf("%s: course %d, tempo %.0f, level end at step %d (60) and %d (30)\n", room.c_str(), attempt,
                    pace.tempo, runs[0].steps, runs[1].steps);
        std::fflush(stdout);
        return true;
    }
    std::fprintf(stderr, "ritmo_levelgen: %s: no course of %d completed\n", room.c_str(), attempts);
    return false;
}

}  // namespace
}  // namespace ritmo

int main(int argc, char** argv) {
    using namespace ritmo;
    std::string data = data_folder();
    int attempts = 8;
    std::vector<std::string> rooms;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--data" && i + 1 < argc) data = argv[++i];
        else if (a == "--attempts" && i + 1 < argc) attempts = std::atoi(argv[++i]);
        else if (!a.empty() && a[0] == '-') {
            std::fprintf(stderr, "usage: ritmo_levelgen [--data DIR] [--attempts N] [ROOM...]\n");
            return 2;
        } else rooms.push_back(a);
    }
    if (rooms.empty()) rooms = every_level_room();
    std::unique_ptr<GameAssets> assets = load_game_assets();
    int failed = 0;
    for (const std::string& room : rooms) {
        if (!level_room(room)) {
            std::fprintf(stderr, "ritmo_levelgen: %s is not a level room\n", room.c_str());
            ++failed;
            continue;
        }
        if (!generate(*assets, data, room, attempts)) ++failed;
    }
    return failed == 0 ? 0 : 1;
}
