#include "game/startup/o_niveles_brundle_full.h"

#include "engine/core/world.h"
#include "game/startup/save_file.h"

namespace ritmo {

// Created after the start-up object, whose creation gave some loaded globals first values,
// and before its timer reads the sound setting in the second step.
void O_NIVELES_BRUNDLE_FULL::on_create() { load_save_file(world()); }

void O_NIVELES_BRUNDLE_FULL::on_step() { world().cursor_visible = true; }

}  // namespace ritmo
