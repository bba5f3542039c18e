// A room file, then an input script after a line "---", run for a few steps in the
// game's world on the headless backend. The room is the first room entered; one that
// takes the name of a game room stands in for it, set-up included. The world must step
// without fault, dump its state as valid JSON, and a second run of the same input must
// end in the same state.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/room.h"
#include "engine/core/world.h"
#include "engine/input/input_script.h"
#include "engine/services/overlay_dialogs.h"
#include "engine/services/services.h"
#include "game/game.h"
#include "game/state/assets.h"
#include "game/state/globals.h"
#include "platform/headless/headless.h"
#include "tests/fuzz/fuzz_support.h"

using namespace ritmo;

namespace {

// About a second and a half of play: the rooms' own set-up and first timers run, and
// a script's first clicks land.
constexpr std::uint64_t run_steps = 90;
constexpr std::string_view fuzz_room = "FUZZ";

// The game's tables, with the fuzzed room put in for each run and taken out after.
GameAssets& assets() {
    static const std::unique_ptr<GameAssets> a = load_game_assets();
    return *a;
}

struct Outcome {
    std::uint64_t hash = 0;
    std::uint64_t steps = 0;
    std::string json;
};

Outcome run(const std::string& room, std::string_view script_text) {
    fuzz::clear_scratch_save_folder();
    Services services = Services::null();
    auto dialogs = std::make_unique<OverlayDialogs>();
    OverlayDialogs* overlay = dialogs.get();
    services.dialogs = std::move(dialogs);

    const std::unique_ptr<World> made = make_game_world(assets(), services, /*seed=*/1);
    World& world = *made;
    HeadlessBackend backend(world, overlay);
    std::vector<std::string> problems;
    backend.set_script(InputScript::parse(script_text, "fuzz.txt", problems));
    fuzz::check(world.start(room), "the fuzzed room can be entered");
    backend.run(run_steps);
    return Outcome{world.state_hash(), world.step_count(), world.state_json()};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::keep_stderr();
    fuzz::scratch_save_folder();
    assets();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find("\n---\n");
    const std::string_view room_text = input.substr(0, split);
    const std::string_view script_text = split == std::string_view::npos ? std::string_view() : input.substr(split + 5);

    std::vector<RoomProblem> problems;
    RoomDesc room = parse_room(room_text, "FUZZ.room", problems);
    RoomTable& rooms = assets().rooms;
    const int replaced = room.name.empty() ? -1 : rooms.find(room.name);
    if (replaced < 0) room.name = std::string(fuzz_room);
    RoomDesc original = replaced >= 0 ? *rooms.get(replaced) : RoomDesc{};
    const std::string name = room.name;
    rooms.add(std::move(room));

    const Outcome first = run(name, script_text);
    const Outcome second = run(name, script_text);
    if (replaced >= 0) rooms.add(std::move(original));

    std::string why;
    if (!fuzz::valid_json(first.json, why)) fuzz::fail("the state dump is valid JSON", why);
    fuzz::check(first.hash == second.hash && first.json == second.json,
                "the same room and input give the same run");
    return 0;
}
