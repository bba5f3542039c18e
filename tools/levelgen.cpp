#include "tools/levelgen.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "engine/input/input_script.h"
#include "engine/io/files.h"
#include "engine/services/services.h"
#include "game/game.h"
#include "game/levelflow/level_rooms.h"
#include "game/runner/object294.h"
#include "game/state/assets.h"
#include "game/state/globals.h"
#include "game/state/kinds.h"
#include "platform/headless/headless.h"
#include "tools/autoplay.h"
#include "tools/course.h"
#include "tools/packs.h"
#include "tools/rule_player.h"

namespace ritmo {

namespace {

constexpr double default_tempo = 120;

// The tempo of the track the level's selector starts after the room's set-up.
double tempo_of(const GameAssets& assets, const std::string& room) {
    Services services = Services::null();
    std::unique_ptr<World> w = make_game_world(assets, services, 1, 60);
    if (!w->start("R_ENGINE_DEMO")) return default_tempo;
    if (const RoomSetup* setup = assets.rooms.setup(room)) (*setup)(*w);
    w->create_instance(k::O_MUSICA_DARKNESS, 0, 0);
    for (const Audio::Voice& v : w->audio().voices())
        if (const SoundInfo* s = assets.sounds.get(v.sound)) return s->tempo;
    return default_tempo;
}

// The run's speed factor as the level starts: free movement walks at its room's tier.
double start_factor(const std::string& room) {
    const LevelRoom* row = level_room(room);
    if (row && real_eq(row->play_mode, 2)) return walking_factor(row->walking_tier).value_or(1);
    return 1;
}

bool write(const std::string& path, const std::string& text) {
    if (write_file_atomic(path, text)) return true;
    std::fprintf(stderr, "ritmo_levelgen: cannot write %s\n", path.c_str());
    return false;
}

int presses(const std::string& script) {
    int n = 0;
    for (std::size_t at = script.find(" press "); at != std::string::npos; at = script.find(" press ", at + 1)) ++n;
    return n;
}

std::string join(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& p : parts) out += (out.empty() ? "" : ", ") + p;
    return out;
}

constexpr unsigned vehicles = SHIP | UFO | BALL | WAVE | SWING | ROBOT;

// The automatic player's run; with vehicles in the course, the rule player's.
AutoplayResult prove(const GameAssets& assets, const std::string& room, int fps, bool with_vehicles) {
    if (!with_vehicles) return autoplay(assets, room, fps);
    const RulePlay p = rule_play(assets, room, fps, 12000);
    AutoplayResult r;
    r.completed = p.completed;
    r.script = p.script;
    r.steps = p.completed_at;
    r.why = p.why;
    return r;
}

// The coins a run of the input takes, counted as the game counts them. A save folder of
// its own starts the counts at 0.
int coins_taken(const GameAssets& assets, const std::string& room, int fps, const std::string& script, int steps) {
    std::string folder = (std::filesystem::temp_directory_path() / "ritmo-coins-XXXXXX").string();
    if (!mkdtemp(folder.data())) return 0;
    set_save_folder(folder);
    Services services = Services::null();
    std::unique_ptr<World> world = make_game_world(assets, services, 1, fps, room);
    HeadlessBackend backend(*world);
    std::vector<std::string> problems;
    backend.set_script(InputScript::parse(script, room, problems));
    int taken = 0;
    if (problems.empty() && world->start(first_game_room())) {
        for (int n = 0; n < steps; ++n) backend.step();
        const Globals& g = globals_of(*world);
        taken = static_cast<int>(g.monedasxd + g.monedasdo);
    }
    set_save_folder("");
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return taken;
}

// The table's row of a proven level.
std::string table_row(const std::string& room, const LevelPlan& plan, const Course& course, const AutoplayResult runs[2]) {
    std::vector<std::string> modes = {"cube"};
    for (const std::string& m : element_names(course.used & vehicles)) modes.push_back(m);
    const std::vector<std::string> elements = element_names(course.used & ~vehicles);
    char buf[512];
    std::snprintf(buf, sizeof buf, "| %s | %s | %.1f | %.0f | %d | %s | %s | %s%s |", room.c_str(), plan.pack->name,
                  runs[0].steps / 60.0, plan.seconds, presses(runs[0].script), "-", join(modes).c_str(),
                  join(elements).c_str(), course.coins ? (", " + std::to_string(course.coins) + " coins").c_str() : "");
    return buf;
}

}  // namespace

LevelMade make_level(GameAssets& assets, const std::string& data, const std::string& room, int attempts) {
    LevelMade made;
    CourseRequest request;
    request.room = room;
    request.plan = level_plan(room);
    request.tempo = tempo_of(assets, room);
    request.start_factor = start_factor(room);
    for (int n = 0; n <= attempts; ++n) {
        request.attempt = n < attempts ? n : 0;
        request.gentle = n == attempts;
        const Course course = make_course(request);
        std::vector<RoomProblem> problems;
        RoomDesc desc = parse_room(course.text, room + ".room", problems);
        if (!problems.empty()) {
            std::fprintf(stderr, "ritmo_levelgen: %s\n", problems.front().text().c_str());
            return made;
        }
        assets.rooms.add(std::move(desc));
        AutoplayResult runs[2];
        const int rates[2] = {60, 30};
        bool ok = true;
        for (int i = 0; i < 2 && ok; ++i) {
            runs[i] = prove(assets, room, rates[i], course.used & vehicles);
            ok = runs[i].completed && replay_completes(assets, room, rates[i], runs[i].script, runs[i].steps);
            if (!ok)
                std::fprintf(stderr, "  %s course %d%s at %d: %s\n", room.c_str(), request.attempt,
                             request.gentle ? " (gentle)" : "", rates[i],
                             runs[i].completed ? "its input does not replay" : runs[i].why.c_str());
        }
        if (ok && course.coins > 0) {
            const int taken = coins_taken(assets, room, 60, runs[0].script, runs[0].steps);
            ok = taken == course.coins;
            if (!ok)
                std::fprintf(stderr, "  %s course %d: its run at 60 takes %d coins of %d\n", room.c_str(),
                             request.attempt, taken, course.coins);
        }
        if (!ok) continue;
        if (!write(data + "/rooms/" + room + ".room", course.text) ||
            !write(data + "/replays/" + room + ".txt", replay_file_text(room, 60, runs[0])) ||
            !write(data + "/replays/" + room + "-30.txt", replay_file_text(room, 30, runs[1])))
            return made;
        made.kept = true;
        made.row = table_row(room, request.plan, course, runs);
        return made;
    }
    std::fprintf(stderr, "ritmo_levelgen: %s: no course of %d completed\n", room.c_str(), attempts);
    return made;
}

std::string level_table_head() {
    return "| room | pack | length (s) | track (s) | choices | narrowest window (60/30) | modes | elements |\n"
           "|---|---|---|---|---|---|---|---|\n";
}


}  // namespace ritmo
