/*
 * Builds a game world on the headless backend for a test to drive. Both constructors set the save
 * folder first, then make the world, turn on its sound log and put the backend over it. After that
 * script() hands input to the backend, start() enters a room, and the step methods advance the
 * game through the backend.
 */
#include "tests/support/scenario.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <random>

#include "engine/io/files.h"
#include "game/game.h"
#include "game/state/assets.h"

namespace ritmo::testing {

std::string slurp(const std::string& path) { return read_whole_file(path).value_or(""); }

TempFolder::TempFolder() {
    static std::atomic<unsigned> counter{0};
    std::random_device rd;
    const auto base = std::filesystem::temp_directory_path();
    for (;;) {
        // The counter tells apart the folders of one process, the random number those of processes
        // running at once.
        auto candidate = base / ("ritmo-test-" + std::to_string(rd()) + "-" + std::to_string(counter++));
        std::error_code ec;
        // False for a folder that already exists, so a taken name leads to another try and is not
        // shared.
        if (std::filesystem::create_directory(candidate, ec)) {
            path_ = candidate.string();
            return;
        }
    }
}

TempFolder::~TempFolder() {
    // With an error code remove_all reports a failure without throwing, which a destructor must
    // not do.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

Scenario::Scenario(std::uint64_t seed, int fps, std::string_view room) : services_(Services::null()) {
    set_save_folder(save_.path());
    world_ = make_game_world(services_, seed, fps, room);
    world_->audio().keep_log(true);
    backend_ = std::make_unique<HeadlessBackend>(*world_);
}

Scenario::Scenario(const ExtraRoom& room, std::uint64_t seed, int fps, std::string_view go_to)
    : services_(Services::null()) {
    set_save_folder(save_.path());
    own_assets_ = load_game_assets();
    std::vector<RoomProblem> problems;
    RoomDesc desc = parse_room(room.text, "test room", problems);
    for (const RoomProblem& p : problems) ADD_FAILURE() << p.text();
    const std::string name = desc.name;
    own_assets_->rooms.add(std::move(desc));
    // When no set-up is found, the room is left without one.
    if (const RoomSetup* setup = own_assets_->rooms.setup(room.setup_of)) own_assets_->rooms.set_setup(name, *setup);
    world_ = make_game_world(*own_assets_, services_, seed, fps, go_to);
    world_->audio().keep_log(true);
    backend_ = std::make_unique<HeadlessBackend>(*world_);
}

// Members go in reverse order of declaration: the backend before its world, the world before the
// assets and services it was made with, the save folder last.
Scenario::~Scenario() = default;

// A failed ASSERT returns from this method only; the test that called it runs on.
void Scenario::start(std::string_view room) { ASSERT_TRUE(world_->start(room)) << "no room " << room; }

void Scenario::script(std::string_view text) {
    std::vector<std::string> problems;
    backend_->set_script(InputScript::parse(text, "script", problems));
    for (const std::string& p : problems) ADD_FAILURE() << p;
}

void Scenario::step(int n) {
    for (int i = 0; i < n; ++i) backend_->step();
}

// The condition is tested before each step and once after the last, so one that already holds
// costs no step, and max_steps 0 still tests it.
bool Scenario::step_until(const std::function<bool()>& cond, int max_steps) {
    for (int i = 0; i < max_steps; ++i) {
        if (cond()) return true;
        backend_->step();
    }
    return cond();
}

}  // namespace ritmo::testing
