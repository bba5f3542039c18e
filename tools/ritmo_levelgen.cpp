// ritmo_levelgen [--data DIR] [--attempts N] [--jobs N] [--table FILE] [ROOM...]: lays out
// a course for each level room (every room of the level-room tables when none is named)
// by its pack's design (tools/packs.def) on its track's sections, with the cube's
// vocabulary of pieces on a ground of heights, plays it with the automatic player at 60
// and at 30 steps per second, and keeps the first course that both complete within its
// pack's difficulty row (tools/difficulty.h, tools/levelgen.h): DIR/rooms/ROOM.room,
// DIR/replays/ROOM.txt and DIR/replays/ROOM-30.txt, and in the ten coin levels
// DIR/replays/ROOM-coins.txt, a run at 60 that takes every coin. When every attempt
// fails, the gentle form of the course is tried as a last resort, and where some ran
// past the track's end, every attempt once more a bar shorter. Every input is played
// once more from the start before it is written.
//
// Levels are proven in parallel, one process a level, N at a time (the machine's cores
// by default); a line a level tells when it is proven and how long it took. FILE gets
// the table of the levels written: pack, length, track length, choices, taps per second,
// the narrowest window of a jump and of all presses, the narrowest true window and its 10th
// percentile, the seconds ridden as each vehicle, modes, elements and the figures its
// pack's difficulty row judges; DIR/replays/levels.md keeps the same table of every level
// the folder holds, the rows of the levels proven replacing theirs. Deterministic: the
// searches are bounded by steps, never by a clock, so the same tables give the same files
// on any machine; the times printed are told, never read.
//
// --track-lengths FILE (the sound table, game/state/sounds.def) makes no level: it writes
// the length of every composed track into FILE, from the inputs of the levels as they
// stand (tools/track_lengths.h). Run it after the levels are made.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/io/files.h"
#include "game/game.h"
#include "game/state/levels.h"
#include "game/state/assets.h"
#include "tools/level_table.h"
#include "tools/levelgen.h"
#include "tools/packs.h"
#include "tools/track_lengths.h"

namespace ritmo {
namespace {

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
    std::string data = data_folder(), table, lengths;
    int attempts = 8;
    int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::string> rooms;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--data" && i + 1 < argc) data = argv[++i];
        else if (a == "--attempts" && i + 1 < argc) attempts = std::atoi(argv[++i]);
        else if (a == "--jobs" && i + 1 < argc) jobs = std::max(1, std::atoi(argv[++i]));
        else if (a == "--table" && i + 1 < argc) table = argv[++i];
        else if (a == "--track-lengths" && i + 1 < argc) lengths = argv[++i];
        else if (!a.empty() && a[0] == '-') {
            std::fprintf(stderr, "usage: ritmo_levelgen [--data DIR] [--attempts N] [--jobs N] [--table FILE] [ROOM...]\n"
                                 "       ritmo_levelgen [--data DIR] --track-lengths game/state/sounds.def\n");
            return 2;
        } else rooms.push_back(a);
    }
    std::unique_ptr<GameAssets> assets = load_game_assets();
    if (!lengths.empty()) {
        const std::optional<std::string> text = read_whole_file(lengths);
        if (!text) {
            std::fprintf(stderr, "ritmo_levelgen: cannot read %s\n", lengths.c_str());
            return 1;
        }
        // Written only when a length changed, so the build does not make the game again for nothing.
        const std::string written = with_track_lengths(*assets, data, *text);
        return written == *text || write_file_atomic(lengths, written) ? 0 : 1;
    }
    if (rooms.empty()) rooms = every_level_room();
    int failed = 0;
    std::map<pid_t, Child> running;
    std::map<std::string, std::string> rows;
    const auto began = std::chrono::steady_clock::now();
    // The table as it stands, written again as each level is proven: a run cut short keeps
    // the rows of the levels it made. The data folder's table keeps every level it holds:
    // the rows of the rooms made now in place of their old ones (a room that failed keeps
    // its old course, and its row).
    const std::string kept = level_table_path(data);
    const std::string kept_before = read_whole_file(kept).value_or("");
    bool kept_written = true;
    auto write_table = [&] {
        kept_written = write_file_atomic(kept, merged_level_table(level_table_head(), kept_before, rows, every_level_room()));
        if (table.empty()) return;
        std::string text = level_table_head();
        for (const std::string& room : rooms)
            if (rows.count(room)) text += rows[room] + "\n";
        write_file_atomic(table, text);
    };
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
        if (ok) {
            rows[it->second.room] = row;
            write_table();
        } else {
            ++failed;
        }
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
            const LevelMade made = make_level(*assets, data, room, attempts);
            if (made.kept && write(fds[1], made.row.data(), made.row.size()) < 0) _exit(1);
            _exit(made.kept ? 0 : 1);
        }
        close(fds[1]);
        if (pid < 0) return 1;
        running[pid] = {room, fds[0], std::chrono::steady_clock::now()};
    }
    while (!running.empty()) reap_one();
    std::printf("%zu levels proven, %d failed, in %.0f s\n", rows.size(), failed,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
    write_table();
    if (!kept_written) {
        std::fprintf(stderr, "ritmo_levelgen: cannot write %s\n", kept.c_str());
        return 1;
    }
    return failed == 0 ? 0 : 1;
}
