// game/startup/register.cpp
// The start-up's part of the game's tables: the classes of its kinds and the set-ups of
// its rooms.
#include "game/registry.h"
#include "game/startup/adverts_glue.h"
#include "game/startup/curtains.h"
#include "game/startup/jump_zones.h"
#include "game/startup/language.h"
#include "game/startup/o_inicio.h"
#include "game/startup/o_niveles_brundle_full.h"
#include "game/startup/touch_zones.h"
#include "game/state/assets.h"
#include "game/state/kind_classes.h"

namespace ritmo {

// Curtains and advertising glue.
RITMO_KIND_CLASS(OPEN)
RITMO_KIND_CLASS(CLOSE)
RITMO_KIND_CLASS(Carga_Especial)
RITMO_KIND_CLASS(objtramp)
// Language rooms.
RITMO_KIND_CLASS(O_CONTROL_LENUAGE_INICIO)
RITMO_KIND_CLASS(O_LEGUANJE_ESPA_OL)
RITMO_KIND_CLASS(O_LENGUAJE_english)
RITMO_KIND_CLASS(O_CONTROL_LENUAGE)
RITMO_KIND_CLASS(O_TITULO_SELECT_LENNUGAGE)
// Start-up and save file.
RITMO_KIND_CLASS(O_INICIO)
RITMO_KIND_CLASS(O_NIVELES_BRUNDLE_FULL)
// The jump zones and the A and D zones of play.
RITMO_KIND_CLASS(O_CONTROL)
RITMO_KIND_CLASS(O_CONTROLANDROID)
RITMO_KIND_CLASS(O_A)
RITMO_KIND_CLASS(O_D)

void register_startup(GameAssets& a) {
    register_language_rooms(a.rooms);
    register_valores(a.rooms);
}

}  // namespace ritmo
