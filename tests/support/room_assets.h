// tests/support/room_assets.h
// The game's assets with one more level room, made in the test from room-file text, which
// borrows the set-up of the room `setup_of` names; problems in the text fail the test.
#pragma once

#include <memory>
#include <string>

#include "game/state/assets.h"

namespace ritmo::testing {

std::unique_ptr<GameAssets> assets_with_room(const std::string& text, const std::string& setup_of);

}  // namespace ritmo::testing
