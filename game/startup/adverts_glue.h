// game/startup/adverts_glue.h
// The interstitial advertising glue, and the death counter rule that deaths use.
// Everything goes through the engine's advertising service; on desktop the glue never
// initialises it, so every load and show there does nothing.
#pragma once

#include "engine/core/instance.h"

namespace ritmo {

class World;

// Steps after a room start before the glue initialises the service and asks for the
// first advert, at both step rates.
inline constexpr int advert_glue_delay_steps = 20;

// The glue: on mobile, 20 steps into every room it initialises the service with the
// install's unit id and loads; it shows every advert whose loading notice arrives.
// One instance stands in the start language room and lives on across room changes.
class objtramp : public Kind<objtramp, Instance> {
public:
    void on_create() override;
    void on_room_start() override;
    void on_timer(int n) override;
    void on_async(const AsyncNotice& notice) override;
};

// A death counts toward an advert: the 11th death loads and shows one and the count
// starts again at 1, so later shows come at every 10th death; every death loads.
void count_death_for_adverts(World& w);

}  // namespace ritmo
