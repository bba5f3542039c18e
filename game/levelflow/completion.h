// game/levelflow/completion.h
// The completion object, made when the body reaches the level end or leaves the room.
// Outside practice it records the level that the identity values name and saves each
// flag at once; it fades the master gain and, 101 steps after it was made (51 at 30),
// goes back to the menu room its route table picks.
#pragma once

#include <optional>
#include <string>

#include "engine/core/instance.h"

namespace ritmo {

class World;

// Steps from the first timer to the room change (the first fires one step after the
// object is made).
inline constexpr double completion_wait_60 = 100, completion_wait_30 = 50;
// The fade of the master gain, per step, at both rates.
inline constexpr double completion_fade_step = 0.01;

class O_GG : public Kind<O_GG, Instance> {
public:
    double fade = 1;   // the master gain it sets, from 1 down to 0

    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
    void on_destroy() override;
    void on_room_end() override;
    void fields(FieldVisitor& v) { v.field("fade", fade); }
};

// Sets and saves the progress flags that the identity values select: the first row of
// group A that holds, then each of groups B to H that holds, one visit to the file each.
void record_completion(World& w);

// The room the route table sends a finished level to: every row that holds asks, the
// last one decides (with g.secuencia 6 where the reward level goes to its last clip);
// nothing when no row holds.
std::optional<std::string> completion_route(World& w);

}  // namespace ritmo
