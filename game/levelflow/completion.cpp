#include "game/levelflow/completion.h"

#include "engine/core/world.h"
#include "game/state/assets.h"

namespace ritmo {

namespace {

constexpr double corner_offset = 200;

}  // namespace

// Not drawn: what the player sees of a completion comes with its own objects.
void O_GG::on_create() { visible = false; }

void O_GG::on_step() {
    const View& v = world().room().view;
    x = v.x + corner_offset;
    y = v.y + corner_offset;
}

}  // namespace ritmo
