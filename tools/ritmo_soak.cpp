// ritmo_soak: plays the headless game through the round a player makes, over and over,
// for a number of minutes, and watches the memory.
//
//   ritmo_soak [--minutes M] [--seed S]
//
// The round: the main menu, the mode-select screen, the DN pack page, its level played
// with no input to a death and the restart, the pause screen and its way back, Esc back
// to the main menu, the icon kit and back, the options and back. Resident memory and the
// instance count are taken every ten seconds and printed every minute. The run fails
// (exit 1) when the memory grows more than 1 MB past its value at the end of the warm-up
// (two minutes, or half the run when it is shorter), or when a screen the round expects
// never comes.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "engine/io/files.h"
#include "engine/services/services.h"
#include "game/game.h"
#include "game/state/globals.h"
#include "game/state/kinds/level_life.h"
#include "platform/headless/headless.h"

using namespace ritmo;

namespace {

constexpr double allowed_growth_bytes = 1 << 20;
constexpr int settle_steps = 40;      // a screen's opening curtain and its input lock
constexpr int longest_wait = 3000;    // steps for a screen to come, or for a death

double resident_bytes() {
    std::ifstream statm("/proc/self/statm");
    double pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<double>(sysconf(_SC_PAGESIZE));
}

class Round {
public:
    Round(Services& services, std::uint64_t seed) : services_(services) {
        world_ = make_game_world(services_, seed);
        services_.stamp_calls_with([w = world_.get()] { return w->step_count(); });
        backend_ = std::make_unique<HeadlessBackend>(*world_);
    }

    bool start() { return world_->start(first_game_room()); }

    // One whole round; false (with the reason in `why`) when a screen never came.
    bool play(std::string& why) {
        // The first start asks for the language on the way.
        if (!step_until([&] { return room() == "MENU_PRINCIPAL" || room().rfind("M_SELECT_LENGUAGE", 0) == 0; })) {
            why = "stuck in " + room() + " waiting for the main menu";
            return false;
        }
        if (room() != "MENU_PRINCIPAL") {
            steps(settle_steps);
            if (!tap(300, 280, "MENU_PRINCIPAL", why)) return false;
        }
        if (!reach("MENU_PRINCIPAL", why)) return false;
        return tap(760, 449, "O_MENU_SELECT_MODE", why) && tap(960, 540, "O_MENU_LVL_DN", why) &&
               tap_into_level(why) && die_and_restart(why) && pause_and_leave(why) &&
               key(Key::escape, "O_MENU_SELECT_MODE", why) && key(Key::escape, "MENU_PRINCIPAL", why) &&
               tap(900, 800, "O_MENU_ICONOS_XD", why) && tap(157, 62, "MENU_PRINCIPAL", why) &&
               tap(400, 650, "O_MENU_GRAPHICS", why) && tap(157, 62, "MENU_PRINCIPAL", why);
    }

    World& world() { return *world_; }

private:
    std::string room() const { return world_->room().name; }

    void steps(int n) {
        for (int i = 0; i < n && !world_->game_ended(); ++i) backend_->step();
    }

    template <class Cond>
    bool step_until(Cond cond) {
        for (int i = 0; i < longest_wait; ++i) {
            if (cond()) return true;
            steps(1);
        }
        return cond();
    }

    bool reach(std::string_view target, std::string& why) {
        if (step_until([&] { return room() == target; })) {
            steps(settle_steps);
            return true;
        }
        why = "stuck in " + room() + " waiting for " + std::string(target);
        return false;
    }

    // A fresh script for each act, so no event of an earlier one is kept.
    void act(ScriptEvent first, ScriptEvent second) {
        const std::uint64_t now = world_->step_count();
        InputScript script;
        script.add(now + 1, std::move(first));
        script.add(now + 2, std::move(second));
        backend_->set_script(std::move(script));
    }

    bool tap(double x, double y, std::string_view target, std::string& why) {
        ScriptEvent press, release;
        press.type = ScriptEvent::Type::press;
        release.type = ScriptEvent::Type::release;
        press.x = release.x = x;
        press.y = release.y = y;
        act(press, release);
        return reach(target, why);
    }

    bool key(Key k, std::string_view target, std::string& why) {
        ScriptEvent down, up;
        down.type = ScriptEvent::Type::key_press;
        up.type = ScriptEvent::Type::key_release;
        down.key = up.key = k;
        act(down, up);
        return target.empty() || reach(target, why);
    }

    bool tap_into_level(std::string& why) {
        const std::string page = room();
        ScriptEvent press, release;
        press.type = ScriptEvent::Type::press;
        release.type = ScriptEvent::Type::release;
        press.x = release.x = 960;
        press.y = release.y = 690;
        act(press, release);
        if (step_until([&] { return room() != page; })) {
            level_ = room();
            return true;
        }
        why = "the play button of " + page + " led nowhere";
        return false;
    }

    bool die_and_restart(std::string& why) {
        if (!step_until([&] { return world_->exists(k::O_MUERTE_01); })) {
            why = "no death in " + level_;
            return false;
        }
        if (!step_until([&] { return !world_->exists(k::O_MUERTE_01) && room() == level_; })) {
            why = "no restart of " + level_;
            return false;
        }
        steps(settle_steps);
        return true;
    }

    bool pause_and_leave(std::string& why) {
        key(Key::escape, "", why);
        if (!step_until([&] { return real_eq(globals_of(*world_).pause, 1); })) {
            why = "no pause screen in " + level_;
            return false;
        }
        steps(settle_steps / 2);
        return key(Key::escape, "O_MENU_LVL_DN", why);
    }

    Services& services_;
    std::unique_ptr<World> world_;
    std::unique_ptr<HeadlessBackend> backend_;
    std::string level_;
};

struct Sample {
    double seconds;
    double bytes;
    std::size_t instances;
    long rounds;
};

int usage() {
    std::fputs("usage: ritmo_soak [--minutes M] [--seed S]\n", stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    double minutes = 60;
    std::uint64_t seed = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (i + 1 >= argc) return usage();
        char* end = nullptr;
        if (a == "--minutes") {
            minutes = std::strtod(argv[++i], &end);
            if (*end || !(minutes > 0)) return usage();
        } else if (a == "--seed") {
            seed = std::strtoull(argv[++i], &end, 10);
            if (*end) return usage();
        } else {
            return usage();
        }
    }

    char folder_template[] = "/tmp/ritmo-soak-XXXXXX";
    if (!mkdtemp(folder_template)) {
        std::perror("ritmo_soak: a save folder");
        return 1;
    }
    const std::string folder = folder_template;
    set_save_folder(folder);
    Services services = Services::null();
    Round round(services, seed);
    if (!round.start()) {
        std::fprintf(stderr, "ritmo_soak: the start room is missing\n");
        return 1;
    }

    const double run_seconds = minutes * 60;
    const double warm_up = std::min(120.0, run_seconds / 2);
    const auto begun = std::chrono::steady_clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count(); };
    std::vector<Sample> samples;
    samples.reserve(static_cast<std::size_t>(run_seconds / 10) + 8);   // no growth of its own
    double next_sample = 10;
    long rounds = 0;
    std::string why;
    bool stuck = false;
    while (elapsed() < run_seconds) {
        if (!round.play(why)) {
            stuck = true;
            break;
        }
        ++rounds;
        while (elapsed() >= next_sample) {
            samples.push_back({elapsed(), resident_bytes(), round.world().instance_count(), rounds});
            const Sample& s = samples.back();
            if (static_cast<long>(next_sample) % 60 == 0)
                std::printf("minute %3ld  resident %8.2f MB  %4zu instances  %6ld rounds  %9llu steps\n",
                            static_cast<long>(next_sample) / 60, s.bytes / 1048576.0, s.instances, s.rounds,
                            static_cast<unsigned long long>(round.world().step_count()));
            std::fflush(stdout);
            next_sample += 10;
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    if (stuck) {
        std::fprintf(stderr, "ritmo_soak: %s after %ld rounds\n", why.c_str(), rounds);
        return 1;
    }

    // The memory at the end of the warm-up is the base; the highest sample after it is
    // what the run grew to.
    double base = -1, highest = 0;
    for (const Sample& s : samples) {
        if (base < 0 && s.seconds >= warm_up) base = s.bytes;
        if (base >= 0) highest = std::max(highest, s.bytes);
    }
    if (base < 0) {
        std::fprintf(stderr, "ritmo_soak: the run was too short to measure\n");
        return 1;
    }
    const double growth = highest - base;
    std::printf("ritmo_soak: %ld rounds in %.0f s; resident %.2f MB after the warm-up, at most %.2f MB later "
                "(%+.0f KB)\n",
                rounds, elapsed(), base / 1048576.0, highest / 1048576.0, growth / 1024.0);
    if (growth > allowed_growth_bytes) {
        std::fprintf(stderr, "ritmo_soak: memory grew %.0f KB after the warm-up (at most 1024 KB allowed)\n",
                     growth / 1024.0);
        return 1;
    }
    return 0;
}
