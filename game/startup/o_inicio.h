// game/startup/o_inicio.h
// The start room Valores and its start-up object: first values of the shared state, the
// particle tuning for the operating system, the shared particle set, the menu music and
// a splash that fades in and out before the game moves to the language room.
#pragma once

#include "engine/core/instance.h"

namespace ritmo {

class RoomTable;
class World;

// The splash's opacity change per step, both ways.
inline constexpr double splash_fade_per_step = 0.01;

// Start-up object: stands in Valores with the save loader placed after it.
class O_INICIO : public Kind<O_INICIO, Instance> {
public:
    double transparencia = 0;   // splash phase: 0 fading in, 1 fading out, 2 done; opacity is image_alpha

    void on_create() override;
    void on_game_start() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_end_step() override;
    void fields(FieldVisitor& v) { v.field("transparencia", transparencia); }
};

// Decorative particle limits by operating system: mobile takes Android's, every other
// system Windows'.
void tune_particles_for_os(World& w);

// The set-up of Valores: the room defaults and every music-selection flag cleared.
void valores_setup(World& w);
void register_valores(RoomTable& rooms);

}  // namespace ritmo
