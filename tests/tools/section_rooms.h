// tests/tools/section_rooms.h
// The game's assets with one more room, a level of the test's own built from sections,
// which takes the set-up of a development room (the runner's: auto-run, speed factor 1,
// gravity 1).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/state/assets.h"
#include "tools/sections.h"

namespace ritmo::testing {

inline std::unique_ptr<GameAssets> assets_with(const SectionLevel& level, const char* setup_of = "R_DEV_CUBE") {
    std::unique_ptr<GameAssets> assets = load_game_assets();
    std::vector<RoomProblem> problems;
    RoomDesc desc = parse_room(level.text(), "test room", problems);
    EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems.front().text());
    const std::string name = desc.name;
    assets->rooms.add(std::move(desc));
    assets->rooms.set_setup(name, *assets->rooms.setup(setup_of));
    return assets;
}

}  // namespace ritmo::testing
