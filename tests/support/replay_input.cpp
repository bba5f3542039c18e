/*
 * Loads a recorded input whole and takes its step count from the text; the script keeps the
 * count's line.
 */
#include "tests/support/replay_input.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/state/assets.h"

namespace ritmo::testing {

ReplayInput read_replay(const std::string& file) {
    std::ifstream in(data_folder() + "/replays/" + file);
    EXPECT_TRUE(in) << file;
    std::stringstream text;
    text << in.rdbuf();
    ReplayInput r{text.str()};
    const std::size_t at = r.script.rfind("# steps ");
    EXPECT_NE(at, std::string::npos) << file << " ends with its step count";
    // The marker is 8 characters long, so "# steps 600" is read from its "600".
    if (at != std::string::npos) r.steps = std::stoi(r.script.substr(at + 8));
    return r;
}

}  // namespace ritmo::testing
