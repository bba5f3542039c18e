// A tool's world plays an input as the command line plays it: the same draw handlers run,
// so a committed input ends in the same state in both. The levels are those whose draw
// handlers change what play reads: a mirror that eases in (the view's scale maps every
// press) and the wave's trail, which picks its width from the world's random numbers.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/keys.h"
#include "engine/services/services.h"
#include "game/game.h"
#include "game/state/assets.h"
#include "tests/support/replay_input.h"
#include "tests/support/ritmo_process.h"
#include "tests/support/scenario.h"
#include "tools/scripted_run.h"

namespace ritmo {
namespace {

using testing::Outcome;
using testing::ReplayInput;
using testing::TempFolder;

// The events of a committed input, as the tools' driver feeds them.
std::vector<scripted::Event> events_of(const std::string& script) {
    std::vector<scripted::Event> out;
    std::istringstream in(script);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        scripted::Event e;
        std::string type;
        if (line.empty() || line[0] == '#' || !(words >> e.step >> type)) continue;
        if (type == "press" || type == "release") {
            int pointer = 0;
            words >> pointer >> e.x >> e.y;
            e.type = type == "press" ? scripted::Event::Type::press : scripted::Event::Type::release;
        } else {
            std::string key;
            words >> key;
            e.key = key_from_name(key);
            e.type = type == "key_press" ? scripted::Event::Type::key_press : scripted::Event::Type::key_release;
        }
        out.push_back(e);
    }
    return out;
}

// The input played to its last step by a world set up as the tools set theirs up (or,
// with `skip_draw_handlers`, with the drawing switched off whole); its state hash.
std::uint64_t tool_run_hash(const std::string& room, int fps, const ReplayInput& input, bool skip_draw_handlers) {
    scripted::ScratchFolder scratch;
    Services services = Services::null();
    std::unique_ptr<World> world = make_game_world(game_assets(), services, 1, fps, room);
    scripted::draw_as_the_command_line(*world);
    if (skip_draw_handlers) world->drawing_enabled = false;
    const std::vector<scripted::Event> events = events_of(input.script);
    scripted::Driver d{*world, &events, {}};
    if (!world->start(first_game_room())) return 0;
    while (d.step < input.steps) d.step_once();
    return world->state_hash();
}

// The hash the command line prints after "state ".
std::uint64_t command_line_hash(const std::string& room, int fps, const std::string& file, int steps) {
    TempFolder dir;
    const Outcome r = testing::run_ritmo({"--headless", "--room", room, "--fps", std::to_string(fps), "--input",
                                          data_folder() + "/replays/" + file, "--steps", std::to_string(steps),
                                          "--save-dir", dir.file("save")},
                                         dir);
    EXPECT_EQ(r.status, 0) << r.err;
    const std::size_t at = r.out.find("state ");
    if (at == std::string::npos) return 0;
    return std::stoull(r.out.substr(at + 6, 16), nullptr, 16);
}

TEST(ToolRuns, EndWhereTheCommandLineEndsWhenDrawHandlersChangeThePlay) {
    struct Case {
        const char* room;
        int fps;
    };
    // A mirror and the wave; the wave alone, at both rates.
    for (const Case c : {Case{"QL_PARTY_TIME", 60}, Case{"QL_PARTY_TIME", 30}, Case{"R_DEV_WAVE", 60},
                         Case{"R_DEV_WAVE", 30}}) {
        SCOPED_TRACE(std::string(c.room) + " at " + std::to_string(c.fps));
        const std::string file = std::string(c.room) + (c.fps == 30 ? "-30.txt" : ".txt");
        const ReplayInput input = testing::read_replay(file);
        const std::uint64_t game = command_line_hash(c.room, c.fps, file, input.steps);
        ASSERT_NE(game, 0u);
        EXPECT_EQ(tool_run_hash(c.room, c.fps, input, false), game);
        // What the tools played before: the draw handlers left out, another end.
        EXPECT_NE(tool_run_hash(c.room, c.fps, input, true), game);
    }
}

}  // namespace
}  // namespace ritmo
