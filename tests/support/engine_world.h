// tests/support/engine_world.h
// A world with the test's own kinds, sprites and rooms, for engine contract tests.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/sounds.h"
#include "engine/core/globals.h"
#include "engine/core/kinds.h"
#include "engine/core/world.h"
#include "engine/draw/sprites.h"
#include "engine/services/services.h"

namespace ritmo::testing {

// A log that test kinds write their events into ("create A", "step B", ...).
using EventLog = std::vector<std::string>;

class EngineWorld {
public:
    EngineWorld();
    ~EngineWorld();

    KindTable kinds;
    SpriteRegistry sprites;
    SoundRegistry sounds;
    RoomTable rooms;
    Services services = Services::null();

    // Adds a room of the given size with no placed instances.
    RoomDesc& room(const std::string& name, double w = 800, double h = 600);
    // Builds the world (after kinds, sprites and rooms are in) and enters the room.
    World& start(const std::string& room_name, std::uint64_t seed = 1);
    World& world() { return *world_; }

private:
    std::vector<RoomDesc> pending_rooms_;
    std::unique_ptr<World> world_;
};

}  // namespace ritmo::testing
