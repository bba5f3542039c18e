// bench_save: what a save of "data.ini" costs, the coin writer's (the largest: 102 keys)
// on a full file in a folder of its own, median of ROUNDS saves (default 100):
// - "merged": the save as the game makes it, under the folder's lock, each key merged
//   into what the file holds;
// - "plain": the same visit without the lock and the merge (the file read, the keys
//   written, the whole file put back), as saves were made before.
// Each save raises the coin total, so every one writes the file. Figures in microseconds.
// The folder is made under /tmp, or under PARENT: a memory file system there (/dev/shm)
// leaves out the disk's flushes, which are most of a save's time and vary the most.
//   build/bench/bench_save [ROUNDS] [PARENT]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/world.h"
#include "engine/io/files.h"
#include "engine/io/ini.h"
#include "engine/services/services.h"
#include "game/game.h"
#include "game/startup/save_file.h"
#include "game/state/globals.h"

using namespace ritmo;

namespace {

double median(std::vector<double> us) {
    std::sort(us.begin(), us.end());
    return us[us.size() / 2];
}

template <class F>
double time_us(F&& f) {
    const auto begun = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begun).count();
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100;
    std::string pattern = std::string(argc > 2 ? argv[2] : "/tmp") + "/ritmo-bench-save-XXXXXX";
    char* folder = pattern.data();
    if (!mkdtemp(folder)) return 1;
    set_save_folder(folder);
    Services services = Services::null();
    const std::unique_ptr<World> w = make_game_world(services, 1);
    w->start(first_game_room());   // the start-up writes the full file
    Globals& g = globals_of(*w);

    // The two kinds of save take turns, so a change in the disk's pace meets both alike.
    std::vector<double> merged_us, plain_us;
    for (int i = 1; i <= rounds; ++i) {
        g.monedasxd = 2 * i;
        merged_us.push_back(time_us([&] { save_coins(*w); }));
        g.monedasxd = 2 * i + 1;
        plain_us.push_back(time_us([&] {
            IniFile ini;
            ini.open(main_save_file);
            read_whole_file(save_path(main_save_file));   // the check for a damaged file, as both make it
            for (const SavedKey& k : g.saved_keys())
                if (k.section == g.key_monedasxd().section) write_key(ini, k);
            ini.close();
        }));
    }
    const double merged = median(merged_us), plain = median(plain_us);
    std::printf("RESULT bench=save rounds=%d merged_us=%.1f plain_us=%.1f added_us=%.1f\n", rounds, merged, plain,
                merged - plain);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return 0;
}
