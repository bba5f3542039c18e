// game/levelflow/register.cpp
// The level life cycle's part of the game's tables: the classes of the progress bar, the
// level music, the pause button and completion, and the set-ups of the level rooms.
#include "game/levelflow/completion.h"
#include "game/levelflow/dev_rooms.h"
#include "game/levelflow/fps_meter.h"
#include "game/levelflow/level_music.h"
#include "game/levelflow/level_rooms.h"
#include "game/levelflow/o_muerte_01.h"
#include "game/levelflow/pause.h"
#include "game/levelflow/pause_buttons.h"
#include "game/levelflow/practice_flag.h"
#include "game/levelflow/practice_toggle.h"
#include "game/levelflow/progress_bar.h"
#include "game/registry.h"
#include "game/state/assets.h"
#include "game/state/kind_classes.h"

namespace ritmo {

RITMO_KIND_CLASS(O_BARRA_UNI)
RITMO_KIND_CLASS(O_MUSICA_DARKNESS)
RITMO_KIND_CLASS(O_PAUSE)
RITMO_KIND_CLASS(O_MUERTE_01)
RITMO_KIND_CLASS(O_GG)
RITMO_KIND_CLASS(O_BANDERITA_XD)
RITMO_KIND_CLASS(O_MUSICA_MENUS)
// The pause screen, the placed practice toggle and the frame-rate meter.
RITMO_KIND_CLASS(P_CAPA_XD)
RITMO_KIND_CLASS(P_PLAY)
RITMO_KIND_CLASS(P_MENU)
RITMO_KIND_CLASS(P_RESET)
RITMO_KIND_CLASS(P_PRATICE)
RITMO_KIND_CLASS(P_PRATICE_new)
RITMO_KIND_CLASS(FPS_MEDIDOR)

void register_levelflow(GameAssets& a) {
    register_level_rooms(a.rooms);
    register_level_dev_rooms(a.rooms);
}

}  // namespace ritmo
