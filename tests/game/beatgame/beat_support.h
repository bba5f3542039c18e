// tests/game/beatgame/beat_support.h
// A beat stage played from its development room, as --room R_DEV_BEAT_nn plays it, with
// its own cue file or with a script of the test's.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/files.h"
#include "engine/services/services.h"
#include "game/beatgame/cues.h"
#include "game/beatgame/player.h"
#include "game/game.h"
#include "game/beatgame/stage.h"
#include "game/state/assets.h"
#include "game/state/kinds/beatgame.h"
#include "tests/support/scenario.h"

namespace ritmo::testing {

struct BeatRun {
    Scenario s;

    explicit BeatRun(int stage, bool mobile = false, int fps = 0)
        : s(1, fps, dev_room(stage)) {
        if (mobile) s.services().settings.os = OsKind::mobile;
        s.start(first_game_room());
    }
    static std::string dev_room(int stage) {
        return std::string("R_DEV_BEAT_") + (stage < 10 ? "0" : "") + std::to_string(stage);
    }
    World& w() { return s.world(); }
    Globals& g() { return s.g(); }
    StageMaker* stage() const {
        for (int n = 1; n <= 12; ++n)
            if (Instance* i = s.first(StageMaker::kind_of_stage(n))) return static_cast<StageMaker*>(i);
        return nullptr;
    }
    // Steps until the stage object's counter stands at `frame` (the step that runs its cue).
    bool to_frame(double frame, int max_steps = 20000) {
        return s.step_until([&] { return stage() && stage()->timeline >= frame; }, max_steps);
    }
    O_PLAYER_01_new* player() const { return static_cast<O_PLAYER_01_new*>(s.first(k::O_PLAYER_01_new)); }
    // Input script lines whose steps count from the next step (1 the next one).
    void script_from_now(const std::vector<std::pair<int, std::string>>& lines) {
        std::string text;
        const auto now = w().step_count();
        for (const auto& [at, what] : lines) text += std::to_string(now + static_cast<unsigned>(at)) + " " + what + "\n";
        s.script(text);
    }
};

// Cue file text read as the game reads it; a line it cannot read fails the test.
inline beat::StageScript read_cues(const std::string& text) {
    std::vector<beat::CueProblem> problems;
    const SoundRegistry& sounds = game_assets().sounds;
    beat::StageScript script =
        beat::read_stage_script(text, [&](std::string_view n) { return sounds.find(n) >= 0; }, problems);
    for (const beat::CueProblem& p : problems) ADD_FAILURE() << "line " << p.line << ": " << p.what;
    return script;
}

// The text of a cue file of the tests' own, tests/game/beatgame/stages/NAME.cues.
inline std::string cue_fixture(const std::string& name) {
    const std::string path = std::string(RITMO_TEST_DIR) + "/game/beatgame/stages/" + name + ".cues";
    const auto text = read_whole_file(path);
    if (!text) ADD_FAILURE() << path << " cannot be read";
    return text.value_or("");
}

// The play room playing `script` as stage `stage`'s, from that stage's development room.
struct ScriptedStage {
    beat::StageScriptStandIn stand_in;
    BeatRun r;
    explicit ScriptedStage(beat::StageScript script, int stage = 1, bool mobile = false)
        : stand_in(stage, std::move(script)), r(stage, mobile) {}
    explicit ScriptedStage(const std::string& cue_text, int stage = 1, bool mobile = false)
        : ScriptedStage(read_cues(cue_text), stage, mobile) {}
};

}  // namespace ritmo::testing
