#include "game/beatgame/emitters.h"

#include <array>

#include "engine/core/world.h"
#include "game/beatgame/beat.h"
#include "game/state/kinds/beatgame.h"
#include "game/state/kinds/element_kinds.h"

namespace ritmo {

namespace {

enum Row { A, B, C, D, E };

// Periods in steps by row, for the speed classes 0 to 4.
constexpr std::array<std::array<int, 5>, 5> period_rows = {{
    {50, 40, 30, 20, 10},     // A
    {60, 50, 40, 30, 20},     // B
    {45, 35, 25, 15, 5},      // C
    {300, 230, 180, 120, 90}, // D
    {30, 25, 20, 15, 10},     // E
}};

// One of a, a + step, .. a + step * (count - 1), uniformly.
double one_of_run(World& w, double first, double step, int count) {
    return first + step * static_cast<double>(w.rng().integer(0, count - 1));
}

// Slots 5 to 7 are the same on every emitter: falling debris from the top, risers from
// the bottom, columns from above the room.
int shared_slot(World& w, int slot) {
    switch (slot) {
        case 5: w.create_instance(k::O_ENE_05, one_of_run(w, 0, 100, 20), 0); return A;
        case 6: w.create_instance(k::O_ENE_06, one_of_run(w, 0, 100, 20), beat::field_height); return B;
        case 7: w.create_instance(k::O_ENE_07, one_of_run(w, 0, 100, 20), -108); return B;
    }
    return -1;
}

int first_emitter_slot(World& w, int slot) {
    switch (slot) {
        case 1: {
            const double x = w.rng().real(0, beat::field_width);
            const double y = w.rng().real(0, beat::field_height);
            w.create_instance(k::O_BEAT_04, x, y);
            return A;
        }
        case 2:
            for (double y : {110.0, 980.0}) w.create_instance(k::O_ENE_02, w.rng().pick({-167.0, 2090.0}), y);
            return D;
        case 3: {
            const double x = one_of_run(w, 0, 100, 20);
            w.create_instance(k::O_ENE_03, x, w.rng().pick({0.0, beat::field_height}));
            return A;
        }
        case 4: {
            const double x = w.rng().pick({0.0, beat::field_width});
            w.create_instance(k::O_ENE_04, x, one_of_run(w, 200, 100, 8));
            return A;
        }
    }
    return shared_slot(w, slot);
}

}  // namespace

int beat_period(World& w, int row) {
    if (row < 0 || row >= static_cast<int>(period_rows.size())) return 0;
    return beat::by_class(globals_of(w), period_rows[static_cast<std::size_t>(row)], 0);
}

double& BeatEmitter::flag(int slot) {
    switch (slot) {
        case 1: return uno;
        case 2: return dos;
        case 3: return tres;
        case 4: return cuatro;
        case 5: return cinco;
        case 6: return seis;
        default: return siete;
    }
}

void BeatEmitter::fire(int slot) {
    const int row = spawn(slot);
    if (row < 0 || !alive()) return;
    // The period is read now, so a change of class shows from the next firing; a class
    // that is none of 0 to 4 leaves the slot stopped.
    if (real_eq(flag(slot), 1)) {
        const int period = beat_period(world(), row);
        if (period > 0) alarm[static_cast<std::size_t>(slot)] = period;
    }
}

void F_ENE_01::on_timer(int n) { fire(n); }
int F_ENE_01::spawn(int slot) { return first_emitter_slot(world(), slot); }

void F_ENE_02::on_timer(int n) { fire(n); }
int F_ENE_02::spawn(int slot) {
    World& w = world();
    switch (slot) {
        case 1: {
            const double x = w.rng().pick({0.0, beat::field_width});
            w.create_instance(k::O_BALA_01, x, w.rng().pick({0.0, beat::field_height}));
            return C;
        }
        case 2:
            for (int i = 0; i < 2; ++i) {
                const double x = w.rng().pick({0.0, beat::field_width});
                w.create_instance(k::O_BALA_02, x, one_of_run(w, 100, 100, 10));
            }
            return E;
        case 3: {
            // On the floor line under normal gravity, hanging from the ceiling line under
            // reversed; at any other gravity nothing comes, and the slot still counts on.
            const double x = w.rng().pick({-100.0, 2020.0});
            const double grav = globals_of(w).gravedad[0];
            if (real_eq(grav, 1)) w.create_instance(k::O_BLOCK_02, x, 600);
            else if (real_eq(grav, -1)) w.create_instance(k::O_BLOCK_02, x, 479);
            return A;
        }
    }
    return first_emitter_slot(w, slot);
}

void F_ENE_03::on_timer(int n) { fire(n); }
int F_ENE_03::spawn(int slot) {
    World& w = world();
    switch (slot) {
        case 1: {
            const double x = w.rng().pick({0.0, beat::field_width});
            w.create_instance(k::O_BEAT_01, x, one_of_run(w, 0, 100, 11));
            return C;
        }
        case 2: w.create_instance(k::O_BEAT_02, 0, one_of_run(w, 0, 100, 11)); return C;
        case 3: w.create_instance(k::O_BEAT_03, one_of_run(w, 0, 100, 11), 0); return C;
        case 4: return first_emitter_slot(w, 1);
    }
    return shared_slot(w, slot);
}

void F_BLOKS_01::on_timer(int n) {
    World& w = world();
    Globals& g = globals_of(w);
    auto clear_blocks = [&] {
        w.destroy_all(k::O_BLOCK_01);
        w.destroy_all(k::O_BLOCK_02);
    };
    switch (n) {
        case 1: w.create_instance(k::O_BLOCK_01, 0, 700); break;
        case 2:
            clear_blocks();
            w.create_instance(k::O_BLOCK_01, 0, 0);
            g.gravedad[0] = -1;
            break;
        case 3:
            clear_blocks();
            w.create_instance(k::O_BLOCK_01, 0, 700);
            g.gravedad[0] = 1;
            break;
        case 4: clear_blocks(); break;
        default: fire(n); break;
    }
}
int F_BLOKS_01::spawn(int slot) { return shared_slot(world(), slot); }

void F_TEMAS_01::on_timer(int n) {
    if (n >= 0 && n <= 10) globals_of(*this).tema = n;
}

}  // namespace ritmo
