// game/levelflow/register.cpp
// The level life cycle's part of the game's tables: the classes of the progress bar, the
// level music, the pause button and completion, and the set-ups of the level rooms.
#include "game/levelflow/completion.h"
#include "game/levelflow/level_music.h"
#include "game/levelflow/level_rooms.h"
#include "game/levelflow/o_muerte_01.h"
#include "game/levelflow/pause.h"
#include "game/levelflow/practice_flag.h"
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

void register_levelflow(GameAssets& a) { register_level_rooms(a.rooms); }

}  // namespace ritmo
