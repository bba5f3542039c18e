// game/startup/particle_set.h
// The shared particle set: three particle systems, each with one particle type made for
// it and one emitter, named by the globals ps, ps2, ps3, pt_Effect1..3 and pe_Effect1..3.
// Nothing emits through them; they are kept ready, built at start-up, at every level
// start and when play resumes from the pause menu.
#pragma once

namespace ritmo {

class World;

// Releases the set the globals name (if any) and builds a fresh one in its place, so
// however often it is called the particle world holds one set.
void build_shared_particles(World& w);

// Removes the emitter of each of the three systems; systems and types stay. The handles
// keep their numbers, and removing again (or building afterwards) is harmless.
void remove_shared_emitters(World& w);

}  // namespace ritmo
