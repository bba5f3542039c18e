#include "tools/levelgen.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "engine/input/input_script.h"
#include "engine/io/files.h"
#include "engine/services/services.h"
#include "game/game.h"
#include "game/state/levels.h"
#include "game/runner/object294.h"
#include "game/state/assets.h"
#include "game/state/globals.h"
#include "game/state/kinds/bodies.h"
#include "game/state/kinds/element_kinds.h"
#include "game/state/kinds/level_life.h"
#include "game/state/vehicles.h"
#include "platform/headless/headless.h"
#include "tools/autoplay.h"
#include "tools/course.h"
#include "tools/difficulty.h"
#include "tools/packs.h"
#include "tools/ride_check.h"
#include "tools/ridden.h"
#include "tools/track_lengths.h"
#include "tools/vehicle_sections.h"

namespace ritmo {

namespace {

constexpr double default_tempo = 120;

// The tempo of the track the level's selector starts after the room's set-up.
double tempo_of(const GameAssets& assets, const std::string& room) {
    for (int track : level_room_tracks(assets, room))
        if (const SoundInfo* s = assets.sounds.get(track)) return s->tempo;
    return default_tempo;
}

// The run's speed factor as the level starts: free movement walks at its room's tier.
double start_factor(const std::string& room) {
    const LevelRow* row = level_room(room);
    if (row && real_eq(row->play_mode, 2)) return walking_factor(row->walking_tier).value_or(1);
    return 1;
}

bool write(const std::string& path, const std::string& text) {
    if (write_file_atomic(path, text)) return true;
    std::fprintf(stderr, "ritmo_levelgen: cannot write %s\n", path.c_str());
    return false;
}

std::string join(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& p : parts) out += (out.empty() ? "" : ", ") + p;
    return out;
}

constexpr unsigned vehicles = SHIP | UFO | BALL | WAVE | SWING | ROBOT;
constexpr int coins_per_level = 10;
// A search that simulates more steps gives the course up: about what 45 seconds of search
// reached on a quiet machine (some 33,000 steps a second), counted so that every machine
// gives up at the same place.
constexpr long search_budget = 1500000;

AutoplayResult prove(const GameAssets& assets, const std::string& room, int fps, bool every_coin) {
    AutoplayLimits limits;
    limits.max_steps = search_budget;
    limits.every_coin = every_coin;
    return autoplay(assets, room, fps, limits);
}

// What a replay of an input shows: the coins it takes, counted as the game counts them
// (a save folder of its own starts the counts at 0), and at which steps a vehicle other
// than the cube is in play.
struct RunFacts {
    int coins = 0;
    std::vector<bool> vehicle;   // by step
    int cube_overturned = 0;     // steps the cube ran with gravity reversed
    bool level_end_taken = false;
};

RunFacts replay_facts(const GameAssets& assets, const std::string& room, int fps, const std::string& script, int steps) {
    RunFacts facts;
    const std::string folder = make_temp_folder("ritmo-levelgen");
    if (folder.empty()) return facts;
    set_save_folder(folder);
    Services services = Services::null();
    std::unique_ptr<World> world = make_game_world(assets, services, 1, fps, room);
    HeadlessBackend backend(*world);
    std::vector<std::string> problems;
    backend.set_script(InputScript::parse(script, room, problems));
    if (problems.empty() && world->start(first_game_room())) {
        facts.vehicle.assign(static_cast<std::size_t>(steps) + 2, false);
        for (int n = 1; n <= steps; ++n) {
            backend.step();
            const Instance* body = world->first(k::O_CONTROL_PLAYERS_ALV_XD);
            facts.vehicle[static_cast<std::size_t>(n)] = body && body->kind() != vehicle_row(Vehicle::cube).body;
            if (body && body->kind() == vehicle_row(Vehicle::cube).body && real_eq(globals_of(*world).gravedad[0], -1))
                ++facts.cube_overturned;
        }
        const Globals& g = globals_of(*world);
        facts.coins = static_cast<int>(g.monedasxd + g.monedasdo);
        // The body takes the level end away as it touches it.
        facts.level_end_taken = world->room().name == room && world->count_including_inactive(k::OBJ_300_LEVEL_END) == 0;
    }
    set_save_folder("");
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return facts;
}

// A press that steers a vehicle, or the cube's jump into a vehicle's portal a second
// before: its window is measured with every other press kept where it stands, and a
// vehicle's path is a chain of presses, so the pack's narrowest window is asked of the
// cube's own jumps alone.
bool steers_a_vehicle(const RunFacts& facts, int step, int fps) {
    for (int n = step; n <= step + fps && n < static_cast<int>(facts.vehicle.size()); ++n)
        if (n >= 0 && facts.vehicle[static_cast<std::size_t>(n)]) return true;
    return false;
}

// The narrowest window of the cube's own jumps; 0 with none.
int narrowest_jump(const AutoplayResult& r, const RunFacts& facts, int fps) {
    int narrowest = 0;
    for (const ChoiceWindow& c : r.choices)
        if (!steers_a_vehicle(facts, c.step, fps) && (narrowest == 0 || c.width() < narrowest)) narrowest = c.width();
    return narrowest;
}

// Why a run found does not keep the course; "" when it keeps it. `track_play`: the longest
// play the room's tracks last. `taps`, where given, gets the run's presses a second once
// they are measured.
std::string fault(const GameAssets& assets, const std::string& room, int fps, const AutoplayResult& r,
                  const LevelPlan& plan, const Course& course, double tempo, const CourseRequest& request,
                  std::optional<double> track_play, double* taps = nullptr) {
    char buf[160];
    if (!r.completed) return r.why;
    // Leaving the room on any side completes a level: a run that ends well before the
    // track has gone round the course's end.
    const double least = 0.95 * course.beats * 60 / tempo * fps;
    if (r.steps < least) {
        std::snprintf(buf, sizeof buf, "it ends at step %d, before the level end (step %.0f or later)", r.steps, least);
        return buf;
    }
    // The course follows its track's sections: a run that outlasts the track would have it
    // made longer, and cut into other sections.
    if (track_play && static_cast<double>(r.steps) / fps > *track_play) {
        std::snprintf(buf, sizeof buf, "it plays %.1f s, past its track's end (%.1f s of play)",
                      static_cast<double>(r.steps) / fps, *track_play);
        return buf;
    }
    const RunFacts facts = replay_facts(assets, room, fps, r.script, r.steps);
    // The course turns gravity back after every vehicle: a cube under the ceiling for long
    // would pass over everything the floor holds.
    if (facts.cube_overturned > fps * (1 + course.overturned_seconds)) return "the cube runs along the ceiling";
    if (!facts.level_end_taken) return "it completes without touching the level end";
    // Every vehicle the course lists is ridden, not slipped past as the cube.
    const std::string ride = short_ride(ridden_seconds(assets, room, fps, r.script, r.steps), listed_vehicles(course.used));
    if (!ride.empty()) return ride;
    // A course is kept when its figures, at either rate, fall within its pack's row.
    const double course_seconds = course.beats * 60 / tempo;
    const Figures figures = measure_figures(r, facts.vehicle, fps, course_seconds);
    if (taps) *taps = figures.taps_per_second;
    const std::string why =
        outside_row(figures, difficulty_of(*plan.pack), request.along, fps, (course.used & vehicles) != 0);
    if (!why.empty()) return why;
    if (!replay_completes(assets, room, fps, r.script, r.steps)) return "its input does not replay";
    return "";
}

// The figures of the two rates side by side, "a/b".
std::string both(const char* format, double a, double b) {
    char buf[64];
    std::snprintf(buf, sizeof buf, (std::string(format) + "/" + format).c_str(), a, b);
    return buf;
}

// The vehicles the inputs ride (the cube too) with their seconds at 60 and 30.
std::string ridden_text(const std::vector<Ridden> ridden[2]) {
    std::vector<std::string> parts;
    for (const VehicleRow& v : ritmo::vehicles()) {
        const double a = seconds_as(ridden[0], v.vehicle), b = seconds_as(ridden[1], v.vehicle);
        if (a > 0 || b > 0)
            parts.push_back(std::string(vehicle_name(v.vehicle)) + " " + both("%.1f", a, b));
    }
    return join(parts);
}

// The table's row of a proven level; `judged` are the figures its pack's difficulty row
// judges, at 60 and 30.
std::string table_row(const std::string& room, const LevelPlan& plan, const Course& course, const AutoplayResult runs[2],
                      const int jumps[2], const std::vector<Ridden> ridden[2], double course_seconds,
                      const Figures judged[2]) {
    std::vector<std::string> modes = {"cube"};
    for (const std::string& m : element_names(course.used & vehicles)) modes.push_back(m);
    std::vector<std::string> elements = element_names(course.used & ~vehicles);
    for (const std::string& p : piece_names(course.pieces)) elements.push_back(p);
    WindowFigures f60 = window_figures(runs[0], 60, true), f30 = window_figures(runs[1], 30, true);
    // The presses over the time the course runs: a walk that waits at a block's face
    // takes longer, its presses no fewer.
    for (auto [f, run] : {std::pair{&f60, &runs[0]}, std::pair{&f30, &runs[1]}})
        f->taps_per_second = static_cast<double>(run->choices.size()) / course_seconds;
    char buf[1200];
    std::snprintf(buf, sizeof buf, "| %s | %s | %.1f | %.0f | %zu | %s | %d/%d | %d/%d | %s | %s | %s | %s | %s%s | %s | %s | %s |",
                  room.c_str(), plan.pack->name, runs[0].steps / 60.0, plan.seconds, runs[0].choices.size(),
                  both("%.2f", f60.taps_per_second, f30.taps_per_second).c_str(), jumps[0], jumps[1],
                  runs[0].narrowest, runs[1].narrowest, both("%.0f", f60.narrowest, f30.narrowest).c_str(),
                  both("%.0f", f60.p10, f30.p10).c_str(), ridden_text(ridden).c_str(), join(modes).c_str(),
                  join(elements).c_str(), course.coins ? (", " + std::to_string(course.coins) + " coins").c_str() : "",
                  both("%.0f", judged[0].narrowest, judged[1].narrowest).c_str(),
                  both("%.0f", judged[0].p10, judged[1].p10).c_str(),
                  both("%.3f", judged[0].vehicle_share, judged[1].vehicle_share).c_str());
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
    request.sections = level_sections(assets, room, request.plan.seconds, request.tempo);
    request.along = request.plan.along();
    // How far the presses a second of the courses laid fell outside the level's band, summed
    // over the attempts that fell outside it: after the attempts at the plan's own pace, as
    // many more whose pace is moved by their mean, a quarter of the band inside it.
    const TapsBand band = taps_band(difficulty_of(*request.plan.pack), request.along);
    const std::optional<double> track_play = track_play_seconds(assets, room);
    double off_band = 0;
    int off_band_runs = 0;
    const int last = 2 * attempts;
    // Where no course of the plan's length was kept and some outlasted the track at a rate,
    // the same attempts once more, each a bar shorter: the track's sections fix where the
    // course may end, and the outro is cut the sooner. A level kept at the plan's length
    // never comes to this.
    bool outlasted = false, shortened = false;
    auto shorten = [&](int& n) {
        if (!outlasted || shortened) return false;
        shortened = true;
        request.plan.seconds -= 4 * 60 / request.tempo;
        request.taps_shift = 0;
        off_band = 0;
        off_band_runs = 0;
        n = 0;
        std::fprintf(stderr, "  %s: its courses outlast its track, a bar shorter now\n", room.c_str());
        return true;
    };
    for (int n = 0; n <= last || shorten(n); ++n) {
        if (n >= attempts && n < last) {
            if (off_band_runs == 0) continue;
            const double mean = off_band / off_band_runs;
            request.taps_shift = -mean - (mean > 0 ? 1 : -1) * (band.most - band.least) / 4;
        }
        request.attempt = n < last ? n : 0;
        request.gentle = n == last;
        if (request.gentle) request.taps_shift = 0;
        const Course course = make_course(request);
        // A coin level holds its ten coins, each a slot of the level's row.
        if (request.plan.coins && course.coins != coins_per_level) {
            std::fprintf(stderr, "  %s course %d: %d coins of %d placed\n", room.c_str(), request.attempt,
                         course.coins, coins_per_level);
            continue;
        }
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
            runs[i] = prove(assets, room, rates[i], false);
            double taps = -1;
            const std::string why =
                fault(assets, room, rates[i], runs[i], request.plan, course, request.tempo, request, track_play, &taps);
            if (n < attempts && rates[i] == 60 && taps >= 0 && (taps < band.least || taps > band.most)) {
                off_band += taps < band.least ? taps - band.least : taps - band.most;
                ++off_band_runs;
            }
            if (track_play && runs[i].completed && static_cast<double>(runs[i].steps) / rates[i] > *track_play)
                outlasted = true;
            ok = why.empty();
            if (!ok)
                std::fprintf(stderr, "  %s course %d%s at %d: %s\n", room.c_str(), request.attempt,
                             request.gentle ? " (gentle)" : "", rates[i], why.c_str());
        }
        // The coins' own run at 60 takes every coin of the room in one go.
        AutoplayResult coin_run;
        if (ok && course.coins > 0) {
            coin_run = prove(assets, room, 60, true);
            std::string why = fault(assets, room, 60, coin_run, request.plan, course, request.tempo, request, track_play);
            const int taken = why.empty() ? replay_facts(assets, room, 60, coin_run.script, coin_run.steps).coins : 0;
            if (why.empty() && taken != course.coins)
                why = "its coins' run takes " + std::to_string(taken) + " coins of " + std::to_string(course.coins);
            ok = why.empty();
            if (!ok)
                std::fprintf(stderr, "  %s course %d%s, its coins: %s\n", room.c_str(), request.attempt,
                             request.gentle ? " (gentle)" : "", why.c_str());
        }
        if (!ok) continue;
        if (!write(data + "/rooms/" + room + ".room", course.text) ||
            !write(data + "/replays/" + room + ".txt", replay_file_text(room, 60, runs[0])) ||
            !write(data + "/replays/" + room + "-30.txt", replay_file_text(room, 30, runs[1])) ||
            (course.coins > 0 && !write(data + "/replays/" + room + "-coins.txt", replay_file_text(room, 60, coin_run))))
            return made;
        made.kept = true;
        const double course_seconds = course.beats * 60 / request.tempo;
        const RunFacts facts[2] = {replay_facts(assets, room, 60, runs[0].script, runs[0].steps),
                                   replay_facts(assets, room, 30, runs[1].script, runs[1].steps)};
        const int jumps[2] = {narrowest_jump(runs[0], facts[0], 60), narrowest_jump(runs[1], facts[1], 30)};
        const Figures judged[2] = {measure_figures(runs[0], facts[0].vehicle, 60, course_seconds),
                                   measure_figures(runs[1], facts[1].vehicle, 30, course_seconds)};
        const std::vector<Ridden> ridden[2] = {ridden_seconds(assets, room, 60, runs[0].script, runs[0].steps),
                                               ridden_seconds(assets, room, 30, runs[1].script, runs[1].steps)};
        made.row = table_row(room, request.plan, course, runs, jumps, ridden, course_seconds, judged);
        return made;
    }
    std::fprintf(stderr, "ritmo_levelgen: %s: no course completed\n", room.c_str());
    return made;
}

std::string level_table_head() {
    return "| room | pack | length (s) | track (s) | choices | taps per second (60/30) | "
           "narrowest jump window (60/30) | narrowest window (60/30) | narrowest true window (60/30) | "
           "true window 10th percentile (60/30) | seconds ridden (60/30) | modes | elements | "
           "judged window (60/30) | judged 10th percentile (60/30) | vehicle share (60/30) |\n"
           "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
}


}  // namespace ritmo
