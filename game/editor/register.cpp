// game/editor/register.cpp
// The level editor's part of the game's tables: the classes of the hub's buttons, the
// controller and its controls, the palette and the test buttons, and the set-ups of the
// hub, the my-levels room and the editor room.
#include "game/editor/control.h"
#include "game/editor/floor_editor.h"
#include "game/editor/hub.h"
#include "game/editor/level_list.h"
#include "game/editor/palette.h"
#include "game/editor/test_play.h"
#include "game/editor/upload.h"
#include "game/registry.h"
#include "game/state/assets.h"
#include "game/state/kind_classes.h"

namespace ritmo {

void register_editor_room(RoomTable& rooms);

RITMO_KIND_CLASS(O_ENTRA_EDITOR)
RITMO_KIND_CLASS(O_ENTRA_MIS_NIVELES)
RITMO_KIND_CLASS(O_ENTRA_SEARCH)
RITMO_KIND_CLASS(O_SEARCH_NOTE)
RITMO_KIND_CLASS(obj_control)
RITMO_KIND_CLASS(obj_construir)
RITMO_KIND_CLASS(obj_seleccionar)
RITMO_KIND_CLASS(obj_rotate)
RITMO_KIND_CLASS(obj_edDown)
RITMO_KIND_CLASS(obj_nodelet)
RITMO_KIND_CLASS(obj_nodelet2)
RITMO_KIND_CLASS(obj_selected)
RITMO_KIND_CLASS(EDITOR_CUBO_START)
RITMO_KIND_CLASS(demos_player)
RITMO_KIND_CLASS(E_CREA_COSAS)
RITMO_KIND_CLASS(obj_flecha_der)
RITMO_KIND_CLASS(obj_flecha_izq)
RITMO_KIND_CLASS(E_CAMERA)
RITMO_KIND_CLASS(obj_play_game)
RITMO_KIND_CLASS(obj_stop_game)
RITMO_KIND_CLASS(obj_reset)
RITMO_KIND_CLASS(obj_back)
RITMO_KIND_CLASS(obj_x)
RITMO_KIND_CLASS(obj_save)
RITMO_KIND_CLASS(obj_load)
RITMO_KIND_CLASS(obj_levels)
RITMO_KIND_CLASS(obj_erase)
RITMO_KIND_CLASS(obj_cancel)
RITMO_KIND_CLASS(obj_nothing)
RITMO_KIND_CLASS(obj_lista_izq)
RITMO_KIND_CLASS(obj_lista_der)
RITMO_KIND_CLASS(obj_floor)
RITMO_KIND_CLASS(obj_shareBtn)
RITMO_KIND_CLASS(obj_control_new)
RITMO_KIND_CLASS(obj_clear)
RITMO_KIND_CLASS(obj_saven)
RITMO_KIND_CLASS(obj_saveb)
RITMO_KIND_CLASS(obj_levels_new)
RITMO_KIND_CLASS(obj_erase_new)

void register_editor(GameAssets& a) {
    register_editor_rooms(a.rooms);
    register_editor_room(a.rooms);
}

}  // namespace ritmo
