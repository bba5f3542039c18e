// game/beatgame/ends.h
// How a stage ends: completion, which saves the stage's flag, veils the room and hands
// over to the end message and back to the stage menu; and death, whose burst grows for
// ninety steps and restarts the play room, so the stage starts again.
#pragma once

#include "engine/core/instance.h"

namespace ritmo {

// Steps from the end message's creation to the stage menu.
inline constexpr int beat_message_steps = 200;

class O_GG_new : public Kind<O_GG_new, Instance> {
public:
    void on_create() override;
    void on_step() override;
};

class O_MENSAJE_FINAL : public Kind<O_MENSAJE_FINAL, Instance> {
public:
    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
    void on_draw() override;
};

class O_MUERTE : public Kind<O_MUERTE, Instance> {
public:
    void on_create() override;
    void on_step() override;
};

// The opening cover of the play room: fades out over 20 steps; it never holds the input
// lock.
class OPEN_new : public Kind<OPEN_new, Instance> {
public:
    void on_create() override;
    void on_step() override;
};

}  // namespace ritmo
