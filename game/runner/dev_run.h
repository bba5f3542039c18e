// game/runner/dev_run.h
// R_DEV_RUN, a development room for the runner: a long floor of solid blocks with the
// runner at its left end, set up as a level room sets up its run; and R_DEV_CUBE, the
// cube's, with hazards, a pit, a step and the level end, set up the same way; and
// R_DEV_VEHICLES, a corridor through a section of each vehicle, set up the same way.
#pragma once

namespace ritmo {

class RoomTable;
class World;

// The run state of a level room's set-up: auto-run, speed factor 1, gravity 1, running
// right, and the view and play flags every level starts from; no level identity.
void dev_run_setup(World& w);
void register_dev_run(RoomTable& rooms);

}  // namespace ritmo
