// game/contacts/teleports.h
// The teleport carriers. A body entering a teleport leaves one where it stood; the
// carrier's very large area waits until it overlaps an exit, and there makes the body
// the entry recorded in g.telep, 50 px left of the exit at its height.
#pragma once

#include "engine/core/instance.h"

namespace ritmo {

// Teleport A: a strip one sprite wide and 5000 tall in the entry's column, reaching
// above and below it; the runner keeps its course.
class TELEPORT_SYSTEM : public Kind<TELEPORT_SYSTEM, Instance> {
public:
    void on_create() override;
    void on_timer(int n) override;

    static void add_collisions(CollisionTable& t);
};

// Teleport B: 5000 sprites both ways, the level around the entry; it takes the runner to
// the exit before it makes the body.
class TELEPORT_SYSTEM_02 : public Kind<TELEPORT_SYSTEM_02, Instance> {
public:
    void on_create() override;
    void on_timer(int n) override;

    static void add_collisions(CollisionTable& t);
};

// The body a carrier makes appears this far left of the exit.
inline constexpr double arrival_left_of_exit = 50;
// A carrier that has met no exit (or holds a vehicle number that names no body) after
// this many steps is a lost run: it dies where it stands, so the level starts again.
inline constexpr int carrier_patience = 2;

}  // namespace ritmo
