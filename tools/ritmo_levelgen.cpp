// ritmo_levelgen [--data DIR] [--attempts N] [--jobs N] [--table FILE] [ROOM...]: lays out
// a course for each level room (every room of the level-room tables when none is named)
// by its pack's design (tools/packs.def), on the beat of its track, plays it with the
// automatic player at 60 and at 30 steps per second, and keeps the first course that
// both complete within the pack's narrowest window: DIR/rooms/ROOM.room,
// DIR/replays/ROOM.txt and DIR/replays/ROOM-30.txt. When every attempt fails, the gentle
// form of the course is tried as a last resort. Every input is played once more from
// the start before it is written.
//
// Levels are proven in parallel, one process a level, N at a time (the machine's cores
// by default); a line a level tells when it is proven and how long it took. FILE gets
// the table of the levels written: pack, length, track length, choices, narrowest window,
// modes and elements. Deterministic: the same tables give the same files.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "engine/io/files.h"
#include "engine/services/services.h"
#include "game/game.h"
#include "game/levelflow/level_rooms.h"
#include "game/runner/object294.h"
#include "game/state/assets.h"
#include "game/state/globals.h"
#include "game/state/kinds.h"
#include "tools/autoplay.h"
#include "tools/course.h"
#include "tools/packs.h"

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

// The table's row of a proven level.
std::string table_row(const std::string& room, const LevelPlan& plan, const Course& course, const AutoplayResult runs[2]) {
    std::vector<std::string> modes = {"cube"};
    for (const std::string& m : element_names(course.used & (SHIP | UFO | BALL | WAVE | SWING | ROBOT))) modes.push_back(m);
    const std::vector<std::string> elements = element_names(course.used & ~(SHIP | UFO | BALL | WAVE | SWING | ROBOT));
    char buf[512];
    std::snprintf(buf, sizeof buf, "| %s | %s | %.1f | %.0f | %d | %s | %s | %s%s |", room.c_str(), plan.pack->name,
                  runs[0].steps / 60.0, plan.seconds, presses(runs[0].script), "-", join(modes).c_str(),
                  join(elements).c_str(), course.coins ? (", " + std::to_string(course.coins) + " coins").c_str() : "");
    return buf;
}

// Lays out, proves and writes one level; its table row, or "" when no course was kept.
std::string generate(GameAssets& assets, const std::string& data, const std::string& room, int attempts) {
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
            return "";
        }
        assets.rooms.add(std::move(desc));
        AutoplayResult runs[2];
        const int rates[2] = {60, 30};
        bool ok = true;
        for (int i = 0; i < 2 && ok; ++i) {
            runs[i] = autoplay(assets, room, rates[i]);
            ok = runs[i].completed && replay_completes(assets, room, rates[i], runs[i].script, runs[i].steps);
            if (!ok)
                std::fprintf(stderr, "  %s course %d%s at %d: %s\n", room.c_str(), request.attempt,
                             request.gentle ? " (gentle)" : "", rates[i],
                             runs[i].completed ? "its input does not replay" : runs[i].why.c_str());
        }
        if (!ok) continue;
        if (!write(data + "/rooms/" + room + ".room", course.text) ||
            !write(data + "/replays/" + room + ".txt", replay_file_text(room, 60, runs[0])) ||
            !write(data + "/replays/" + room + "-30.txt", replay_file_text(room, 30, runs[1])))
            return "";
        return table_row(room, request.plan, course, runs);
    }
    std::fprintf(stderr, "ritmo_levelgen: %s: no course of %d completed\n", room.c_str(), attempts);
    return "";
}

struct Child {
    std::string room;
    int pipe;
    std::chrono::steady_clock::time_point started;
};

// Reads what a finished child wrote to its pipe.
std::string drain(int fd) {
    std::string out;
    char buf[1024];
    for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) out.append(buf, static_cast<std::size_t>(n));
    close(fd);
    return out;
}

}  // namespace
}  // namespace ritmo

int main(int argc, char** argv) {
    using namespace ritmo;
    std::string data = data_folder(), table;
    int attempts = 8;
    int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::string> rooms;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--data" && i + 1 < argc) data = argv[++i];
        else if (a == "--attempts" && i + 1 < argc) attempts = std::atoi(argv[++i]);
        else if (a == "--jobs" && i + 1 < argc) jobs = std::max(1, std::atoi(argv[++i]));
        else if (a == "--table" && i + 1 < argc) table = argv[++i];
        else if (!a.empty() && a[0] == '-') {
            std::fprintf(stderr, "usage: ritmo_levelgen [--data DIR] [--attempts N] [--jobs N] [--table FILE] [ROOM...]\n");
            return 2;
        } else rooms.push_back(a);
    }
    if (rooms.empty()) rooms = every_level_room();
    std::unique_ptr<GameAssets> assets = load_game_assets();
    int failed = 0;
    std::map<pid_t, Child> running;
    std::map<std::string, std::string> rows;
    const auto began = std::chrono::steady_clock::now();
    auto reap_one = [&] {
        int status = 0;
        const pid_t pid = wait(&status);
        auto it = running.find(pid);
        if (it == running.end()) return;
        const std::string row = drain(it->second.pipe);
        const double took =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - it->second.started).count();
        const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && !row.empty();
        std::printf("%-16s %s in %.1f s\n", it->second.room.c_str(), ok ? "proven" : "FAILED", took);
        std::fflush(stdout);
        if (ok) rows[it->second.room] = row;
        else ++failed;
        running.erase(it);
    };
    for (const std::string& room : rooms) {
        if (!level_room(room)) {
            std::fprintf(stderr, "ritmo_levelgen: %s is not a level room\n", room.c_str());
            ++failed;
            continue;
        }
        while (static_cast<int>(running.size()) >= jobs) reap_one();
        int fds[2];
        if (pipe(fds) != 0) return 1;
        std::fflush(stdout);
        const pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            const std::string row = generate(*assets, data, room, attempts);
            if (!row.empty() && write(fds[1], row.data(), row.size()) < 0) _exit(1);
            _exit(row.empty() ? 1 : 0);
        }
        close(fds[1]);
        if (pid < 0) return 1;
        running[pid] = {room, fds[0], std::chrono::steady_clock::now()};
    }
    while (!running.empty()) reap_one();
    std::printf("%zu levels proven, %d failed, in %.0f s\n", rows.size(), failed,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
    if (!table.empty()) {
        std::string text = "| room | pack | length (s) | track (s) | choices | narrowest window (60/30) | modes | elements |\n"
                           "|---|---|---|---|---|---|---|---|\n";
        for (const std::string& room : rooms)
            if (rows.count(room)) text += rows[room] + "\n";
        write_file_atomic(table, text);
    }
    return failed == 0 ? 0 : 1;
}
