// tests/game/beatgame/beat_support.h
// A beat stage played from its development room, as --room R_DEV_BEAT_nn plays it.
#pragma once

#include <string>

#include "engine/services/services.h"
#include "game/game.h"
#include "game/beatgame/stage.h"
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
};

}  // namespace ritmo::testing
