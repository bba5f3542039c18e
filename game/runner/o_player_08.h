// game/runner/o_player_08.h
// The legacy cube body: an older, self-contained cube. It moves as the cube does (it
// spins in the air, squares up when it stands, rises and dashes), but it reads the
// pointer itself to jump, keeps one set of constants at both step rates, and meets most
// level elements through contact rules of its own. The cube's icon shows it.
#pragma once

#include "game/runner/body_frame.h"

namespace ritmo {

class O_PLAYER_08 : public Kind<O_PLAYER_08, VehicleBody> {
public:
    void on_create() override;
    void on_destroy() override;
    void on_begin_step() override;
    void on_step() override;
    void on_end_step() override;
    void on_timer(int n) override;
    // It completes the level where it left the room, not at the view's corner.
    void on_outside_room() override;

    // Its landing on floor pieces and its practice checkpoint (o_player_08.cpp), then its
    // element rules (o_player_08_contacts.cpp); every other element, the solid block
    // among them, it meets through the collision parent.
    static void add_collisions(CollisionTable& t);

    // Its rules for the colour triggers, the pads, the orbs, the speed changers, the
    // vehicle portals, the hazards and the other portals and triggers.
    static void add_element_rules(CollisionTable& t);

private:
    void land_on_floor_piece();
    void move_normally();
    void dash();
    void rise();
    // A floor piece `ahead` px on kills it, in either play mode. True when it died.
    bool wall_ahead(double ahead);
};

// The legacy cube's constants: the same at 60 and at 30 steps per second.
namespace legacy_cube {
inline constexpr double jump = 19;             // px a step, away from the floor side
inline constexpr double ground_reach = 3;      // how near the floor side a jump may start
inline constexpr double pull = 1.4;            // toward the floor side, in normal motion
inline constexpr double spin = 7;              // degrees an airborne step, normal motion
inline constexpr double dash_spin = -10;       // degrees a step
inline constexpr double rise_speed = 10;       // px a step, and as many degrees
inline constexpr int rearm_steps = 30;         // its latched elements act again after this
}  // namespace legacy_cube

}  // namespace ritmo
