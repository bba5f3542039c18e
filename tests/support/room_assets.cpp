/*
 * Loads a set of assets for the caller to own, then adds the parsed room and its borrowed set-up.
 */
#include "tests/support/room_assets.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/game.h"
#include "game/state/assets.h"

namespace ritmo::testing {

std::unique_ptr<GameAssets> assets_with_room(const std::string& text, const std::string& setup_of) {
    std::unique_ptr<GameAssets> assets = load_game_assets();
    std::vector<RoomProblem> problems;
    RoomDesc desc = parse_room(text, "test room", problems);
    EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems.front().text());
    // Copied first, because desc is moved into the table before set_setup needs the name.
    const std::string name = desc.name;
    assets->rooms.add(std::move(desc));
    // setup_of must name a room that has a set-up.
    assets->rooms.set_setup(name, *assets->rooms.setup(setup_of));
    return assets;
}

}  // namespace ritmo::testing
