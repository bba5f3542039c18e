// tools/rule_player.h
// The rule player: plays a level room as the command line does (through the start room,
// seed 1), deciding before every step from the world as it stands what the pointer does,
// by a rule for each vehicle. The cube and the robot take off before what lies on the
// floor ahead (a spike, a pit, a block, a vehicle portal; not when a pad comes first),
// the ship is held toward the corridor's middle, the UFO hops when it falls low, the ball
// changes sides by a plan along its section, the swing turns before it would reach a
// spike, the wave zigzags about the height of the opening at the next tooth of its
// corridor; a vehicle without a rule of its own that taps while it stands (the spider,
// the voider) leaves its side when spikes come up at its height. RITMO_AUTOPLAY_TRACE=1 prints the body's state at every step.
#pragma once

#include <string>

#include "game/state/assets.h"

namespace ritmo {

struct GameAssets;

struct RulePlay {
    bool completed = false;
    std::string script;     // the pointer's presses and releases, in the command line's format
    int completed_at = 0;   // the step that made the completion object
    std::string why;        // when not completed
};

RulePlay rule_play(const GameAssets& assets, const std::string& room, int fps, int max_steps);

}  // namespace ritmo
