// game/beatgame/stage.h
// The stage objects, one kind a stage and one class for all: a frame counter that runs
// while the player is there (stage 12's always), the stage's cues run on their frames in
// file order, and timer 1, the clear, which removes every hazard.
#pragma once

#include "engine/core/fields.h"
#include "engine/core/instance.h"

namespace ritmo {

namespace beat {
struct StageScript;
struct CueOp;
}  // namespace beat

class StageMaker : public Instance {
public:
    double timeline = 0;   // the frame counter

    void fields(FieldVisitor& v) { v.field("timeline", timeline); }
    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;

    // The stage number of a stage object's kind, 1 to 12; 0 for another kind.
    static int stage_of_kind(int kind);
    // The stage object's kind of stage n; -1 outside 1 to 12.
    static int kind_of_stage(int stage);

private:
    const beat::StageScript& script() const;
    void run(const beat::CueOp& op);
    // Once the stage is complete the counter runs on by itself, so its end runs once.
    bool completed_ = false;
};

#define RITMO_STAGE_KIND(name) \
    class name : public Kind<name, StageMaker> {};
RITMO_STAGE_KIND(NIVEL_1_MAKE)
RITMO_STAGE_KIND(NIVEL_2_MAKE)
RITMO_STAGE_KIND(NIVEL_3_MAKE)
RITMO_STAGE_KIND(NIVEL_4_MAKE)
RITMO_STAGE_KIND(NIVEL_5_MAKE)
RITMO_STAGE_KIND(NIVEL_6_MAKE)
RITMO_STAGE_KIND(NIVEL_7_MAKE)
RITMO_STAGE_KIND(NIVEL_8_MAKE)
RITMO_STAGE_KIND(NIVEL_9_MAKE)
RITMO_STAGE_KIND(NIVEL_10_MAKE)
RITMO_STAGE_KIND(NIVEL_11_MAKE)
RITMO_STAGE_KIND(NIVEL_12_MAKE)
#undef RITMO_STAGE_KIND

}  // namespace ritmo
