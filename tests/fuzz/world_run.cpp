// tests/fuzz/world_run.cpp
#include "tests/fuzz/world_run.h"

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/input_script.h"
#include "engine/services/overlay_dialogs.h"
#include "engine/services/services.h"
#include "game/game.h"
#include "game/state/assets.h"
#include "platform/headless/headless.h"
#include "tests/fuzz/fuzz_support.h"

namespace ritmo::fuzz {

namespace {

constexpr std::string_view fuzz_room = "FUZZ";

// The game's tables, with the fuzzed room put in for each run and taken out after.
GameAssets& assets() {
    // Loaded on the first call and kept until the process ends, so a room put in the tables by one
    // input would still be there for the next unless it is put back.
    static const std::unique_ptr<GameAssets> a = load_game_assets();
    return *a;
}

}  // namespace

// assets() is called for its effect alone: its static is filled here, before an input runs.
void start_world_harness() {
    keep_stderr();
    scratch_save_folder();
    assets();
}

WorldInput split_world_input(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find("\n---\n");
    // With "A\n---\nB" the split is at 1, the room is "A" and the script starts at 1 + 5 = 6, "B".
    // With no separator the whole input is the room and the script is empty. Both are views into
    // data, which must outlive them.
    return {input.substr(0, split), split == std::string_view::npos ? std::string_view() : input.substr(split + 5)};
}

FuzzedRoom::FuzzedRoom(std::string_view room_text) {
    std::vector<RoomProblem> problems;
    RoomDesc room = parse_room(room_text, "FUZZ.room", problems);
    RoomTable& rooms = assets().rooms;
    replaced_ = room.name.empty() ? -1 : rooms.find(room.name);
    if (replaced_ < 0) room.name = std::string(fuzz_room);
    // Copied before the add below, so the destructor has the game's own room to put back.
    if (replaced_ >= 0) original_ = *rooms.get(replaced_);
    name_ = room.name;
    rooms.add(std::move(room));
}

FuzzedRoom::~FuzzedRoom() {
    if (replaced_ >= 0) assets().rooms.add(std::move(original_));
}

WorldRun run_world(const std::string& room, std::string_view script_text, std::uint64_t steps, bool look) {
    clear_scratch_save_folder();
    Services services = Services::null();
    auto dialogs = std::make_unique<OverlayDialogs>();
    // Taken before the move, which leaves dialogs null; the services own the object and the
    // backend gets this plain pointer.
    OverlayDialogs* overlay = dialogs.get();
    services.dialogs = std::move(dialogs);

    const std::unique_ptr<World> made = make_game_world(assets(), services, /*seed=*/1);
    World& world = *made;
    HeadlessBackend backend(world, overlay);
    std::vector<std::string> problems;
    backend.set_script(InputScript::parse(script_text, "fuzz.txt", problems));
    check(world.start(room), "the fuzzed room can be entered");
    backend.run(steps);
    // Without look the hash stays 0 and the JSON empty, so only the step count means something.
    if (!look) return WorldRun{0, world.step_count(), {}};
    return WorldRun{world.state_hash(), world.step_count(), world.state_json()};
}

}  // namespace ritmo::fuzz
