// game/story/register.cpp
// The story's part of the game's tables: the classes of its kinds, and the clips'
// dialogue and the vaults' texts, read once as the game starts.
#include "game/registry.h"
#include "game/state/assets.h"
#include "game/state/kind_classes.h"
#include "game/story/clip_player.h"
#include "game/story/clips_menu.h"
#include "game/story/dialogue.h"
#include "game/story/guide.h"
#include "game/story/map_cursor.h"
#include "game/story/map_pictures.h"
#include "game/story/map_tiles.h"
#include "game/story/vault_doors.h"
#include "game/story/vault_keeper.h"
#include "game/story/vault_texts.h"

namespace ritmo {

// The clip room.
RITMO_KIND_CLASS(obj_story)
RITMO_KIND_CLASS(obj_textboxIntro)
RITMO_KIND_CLASS(O_SKIP_STORY)
RITMO_KIND_CLASS(obj_title)
RITMO_KIND_CLASS(obj_music)
// The clips menu and the ways into it.
RITMO_KIND_CLASS(O_CLIPS_01)
RITMO_KIND_CLASS(O_PLAY_CLIPS)
RITMO_KIND_CLASS(O_STORY_BEATS)
// The guide.
RITMO_KIND_CLASS(O_MIREL)
// The adventure map.
RITMO_KIND_CLASS(M_DECO_07)
RITMO_KIND_CLASS(M_DECO_26)
RITMO_KIND_CLASS(object397)
RITMO_KIND_CLASS(O_CUBO_DEL_MENUY)
RITMO_KIND_CLASS(O_JITBACKS_ICONO_LEVELS)
RITMO_KIND_CLASS(O_NOMBRE_NIVELES_ADVENTURE)
RITMO_KIND_CLASS(M_DECO_03)
RITMO_KIND_CLASS(O_CUBO_WORLD_02)
// The vaults.
RITMO_KIND_CLASS(O_DECO_DARKN_01)
RITMO_KIND_CLASS(O_DARKNESS_03)
RITMO_KIND_CLASS(O_DARKNESS_01)
RITMO_KIND_CLASS(O_DARKNESS_02)
RITMO_KIND_CLASS(O_GG_03)
RITMO_KIND_CLASS(O_GG_02)

void register_story(GameAssets& /*a*/) {
    load_story_dialogue(data_folder());
    load_vault_texts(data_folder());
}

}  // namespace ritmo
