// tests/fuzz/world_run.h
// What the world harnesses share: a fuzzed room put among the game's rooms for one input,
// and a run of it on the headless backend.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/room.h"

namespace ritmo::fuzz {

struct WorldRun {
    std::uint64_t hash = 0;
    std::uint64_t steps = 0;
    std::string json;
};

// The room file's text put in the game's tables while it lives: under its own name when
// that is a game room's (set-up included), else as "FUZZ". Taken out again at the end.
class FuzzedRoom {
public:
    explicit FuzzedRoom(std::string_view room_text);
    ~FuzzedRoom();
    FuzzedRoom(const FuzzedRoom&) = delete;
    FuzzedRoom& operator=(const FuzzedRoom&) = delete;
    const std::string& name() const { return name_; }

private:
    std::string name_;
    int replaced_ = -1;
    RoomDesc original_;
};

// A fresh game world entered in the room, the script played, `steps` steps run. With
// `look`, the state's hash and the state file's JSON are taken (the hash alone costs more
// than a few steps of play).
WorldRun run_world(const std::string& room, std::string_view script_text, std::uint64_t steps, bool look);

// The harness's set-up, for LLVMFuzzerInitialize: the standard error kept, the scratch
// save folder made and the game's tables loaded.
void start_world_harness();

// A harness input: a room file, then an input script after a line "---".
struct WorldInput {
    std::string_view room;
    std::string_view script;
};
WorldInput split_world_input(const std::uint8_t* data, std::size_t size);

}  // namespace ritmo::fuzz
