// The colour triggers 127 to 138, gone at their first contact, and the background
// triggers 125 and 126, which stay and act at every step of contact. The triggers 127 to
// 136 set the theme indices 1 to 10 in order, but 137 sets 12 and 138 sets 11.
#include "engine/core/world.h"
#include "game/contacts/families.h"
#include "game/state/globals.h"
#include "game/state/kinds/effects.h"
#include "game/state/kinds/element_kinds.h"
#include "game/state/kinds/play_objects.h"
#include "game/visuals/theme_colours.h"
#include "game/visuals/theme_objects.h"

namespace ritmo {

namespace {

constexpr ColourTrigger colour_trigger_rows[] = {
    {k::OBJ_127_COLOR_1, 1},  {k::OBJ_128_COLOR_2, 2},   {k::OBJ_129_COLOR_3, 3},   {k::OBJ_130_COLOR_4, 4},
    {k::OBJ_131_COLOR_5, 5},  {k::OBJ_132_COLOR_6, 6},   {k::OBJ_133_COLOR_7, 7},   {k::OBJ_134_COLOR_8, 8},
    {k::OBJ_135_COLOR_9, 9},  {k::OBJ_136_COLOR_10, 10}, {k::OBJ_137_COLOR_12, 12}, {k::OBJ_138_COLOR_11, 11}};

// The glow flashes and the trigger goes before the index changes; the overlay's new
// animation comes at its next step and the colour objects take the new colour at once.
void change_theme(Instance& body, Instance& element, double index) {
    World& w = body.world();
    replay_second_glow(w);
    element.destroy();
    globals_of(w).color[0] = index;
    w.with(k::O_FONDO_ANI, [](Instance& overlay) { overlay.alarm[0] = 1; });
    w.with(k::O_COLOR, [index](Instance& c) { apply_theme_tint(c, index); });
}

}  // namespace

std::span<const ColourTrigger> colour_triggers() { return colour_trigger_rows; }

void register_colour_triggers(CollisionTable& t) {
    t.on(k::OBJ_125_BACKGROUND_0, [](Instance& body, Instance&) { show_background_image(body.world(), 0); });
    t.on(k::OBJ_126_BACKGROUND_8, [](Instance& body, Instance&) { show_background_image(body.world(), 8); });
    for (const ColourTrigger& c : colour_trigger_rows) {
        t.on(c.kind, [index = c.index](Instance& body, Instance& element) { change_theme(body, element, index); });
    }
}

}  // namespace ritmo
