// game/story/vault_doors.h
// The door of every vault and the master vault's locks. A door opens when its vault's
// part of the game is won (the master and adventure vaults: when no lock is left in the
// room); a tap on an open door closes the curtain and, 30 steps later, plays the vault's
// story clip, or in the master vault starts the reward level. A lock goes, with a large
// firework, in the first step of the master vault in which its progress is made.
#pragma once

#include "engine/core/instance.h"

namespace ritmo {

// Steps an open door still looks closed after its condition comes to hold.
inline constexpr int vault_door_show_steps = 120;

class O_GG_03 : public Kind<O_GG_03, Instance> {
public:
    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
    void on_pointer_held(int button) override;
    void on_pointer_leave() override;
    void on_pointer_released(int button) override;
    void on_global_pointer_released(int button) override;
};

class O_GG_02 : public Kind<O_GG_02, Instance> {
public:
    void on_create() override;
    void on_step() override;
    void on_destroy() override;
    void on_pointer_held(int button) override;
    void on_pointer_leave() override;
    void on_global_pointer_released(int button) override;
};

}  // namespace ritmo
