/*
 * Plays a stage from its script: creation sets the theme and speeds, then each step moves a frame
 * counter and runs the cues due on that frame. A cue mostly acts through others, by setting timers
 * on emitters, blocks, themes and hazards or by changing shared globals, so its effect can come
 * later than its frame. The script is looked up by the instance's own kind, which lets one class
 * serve all the stages.
 */
#include "game/beatgame/stage.h"

#include "engine/core/world.h"
#include "game/beatgame/beat.h"
#include "game/beatgame/cues.h"
#include "game/beatgame/emitters.h"
#include "game/beatgame/hazards.h"
#include "game/beatgame/player.h"
#include "game/state/kinds/beatgame.h"
#include "game/state/kinds/element_kinds.h"

namespace ritmo {

namespace {

// Position gives the stage number, index 0 being stage 1, so the order must not change.
constexpr int stage_kinds[12] = {k::NIVEL_1_MAKE, k::NIVEL_2_MAKE, k::NIVEL_3_MAKE,  k::NIVEL_4_MAKE,
                                 k::NIVEL_5_MAKE, k::NIVEL_6_MAKE, k::NIVEL_7_MAKE,  k::NIVEL_8_MAKE,
                                 k::NIVEL_9_MAKE, k::NIVEL_10_MAKE, k::NIVEL_11_MAKE, k::NIVEL_12_MAKE};

// Scripts count emitters from 1; index 0 only fills the place.
constexpr int emitter_kinds[4] = {-1, k::F_ENE_01, k::F_ENE_02, k::F_ENE_03};

}  // namespace

int StageMaker::stage_of_kind(int kind) {
    for (int i = 0; i < 12; ++i)
        if (stage_kinds[i] == kind) return i + 1;
    return 0;
}

int StageMaker::kind_of_stage(int stage) { return stage >= 1 && stage <= 12 ? stage_kinds[stage - 1] : -1; }

const beat::StageScript& StageMaker::script() const { return beat::stage_script(stage_of_kind(kind())); }

void StageMaker::on_create() {
    Globals& g = globals_of(*this);
    const beat::StageScript& s = script();
    g.tema = s.theme;
    g.nspeed = 0;
    timeline = 0;
    // A script without a factor keeps the one already in velocidad[0].
    if (s.sets_factor) {
        g.nspeed = 0;
        g.velocidad[0] = s.factor;
    }
}

void StageMaker::on_step() {
    const beat::StageScript& s = script();
    World& w = world();
    // The counter moves before the cues are looked up, so with the player present the first step
    // runs frame 1, not frame 0.
    if (s.counter_always || completed_ || w.exists(k::O_PLAYER_01_new)) timeline += 1;
    // While the counter stands on a cue's frame (the player gone), that cue runs again.
    for (const beat::Cue& c : s.cues) {
        // Stopping at the first later frame relies on the cues being sorted by frame; one out of
        // order would be missed.
        if (c.frame > timeline) break;
        if (!real_eq(c.frame, timeline)) continue;
        for (const beat::CueOp& op : c.ops) run(op);
    }
}

void StageMaker::on_timer(int n) {
    if (n == 1) world().destroy_all(k::O_ENE_01);
}

void StageMaker::run(const beat::CueOp& op) {
    using beat::CueOpKind;
    World& w = world();
    Globals& g = globals_of(w);
    switch (op.kind) {
        case CueOpKind::lives_add:
            w.with(k::O_PLAYER_01_new, [&](Instance& i) {
                auto& p = static_cast<O_PLAYER_01_new&>(i);
                // A player with no lives left is not revived, and the sum stops at 5: with 4
                // lives, adding 2 gives 5.
                if (p.vida > 0 && p.vida < op.guard_below) p.vida = std::min(p.vida + op.value, 5.0);
            });
            break;
        case CueOpKind::lives_set:
            w.with(k::O_PLAYER_01_new, [&](Instance& i) {
                auto& p = static_cast<O_PLAYER_01_new&>(i);
                // Without the guard the value is set whatever the lives are, even at 0.
                if (!op.guarded || (p.vida > 0 && p.vida < 5)) p.vida = std::min(op.value, 5.0);
            });
            break;
        case CueOpKind::theme:
            w.with(k::F_TEMAS_01, [&](Instance& t) { t.alarm[static_cast<std::size_t>(op.timer)] = op.delay; });
            break;
        // This only starts the stage's own timer 1; the hazards go when it fires.
        case CueOpKind::clear: alarm[1] = op.delay; break;
        case CueOpKind::speed_class: g.nspeed = op.value; break;
        case CueOpKind::factor: g.velocidad[0] = op.value; break;
        case CueOpKind::mode: g.player = op.value; break;
        case CueOpKind::dir: g.dir = op.value; break;
        case CueOpKind::slot:
            if (op.emitter >= 1 && op.emitter <= 3)
                w.with(emitter_kinds[op.emitter], [&](Instance& i) {
                    auto& e = static_cast<BeatEmitter&>(i);
                    e.alarm[static_cast<std::size_t>(op.timer)] = op.delay;
                    // The flag is written both ways, so a cue without repeat also turns off a
                    // repeat set earlier.
                    e.flag(op.flag_slot) = op.repeat ? 1 : 0;
                });
            break;
        case CueOpKind::block:
            w.with(k::F_BLOKS_01, [&](Instance& b) { b.alarm[static_cast<std::size_t>(op.timer)] = op.delay; });
            break;
        case CueOpKind::tint:
            w.with(k::O_ENE_01, [&](Instance& h) { h.alarm[1] = op.delay; });
            break;
        case CueOpKind::end:
            w.create_instance(k::O_GG_new, 0, 0);
            // From here the counter no longer needs the player. If it stopped on this frame, the
            // cue would create another O_GG_new at each step.
            completed_ = true;
            break;
    }
}

}  // namespace ritmo
