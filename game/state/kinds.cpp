/*
 * Reads kinds.def as calls on the table: both row forms add number, name and parent, KIND_CLASS
 * also a maker function.
 */
#include "game/state/kinds.h"

#include "engine/core/kinds.h"
#include "game/state/kind_classes.h"

namespace ritmo {

void register_game_kinds(KindTable& table) {
#define KIND(number, name, parent) table.add(number, #name, k::parent);
#define KIND_CLASS(number, name, parent) table.add(number, #name, k::parent, &make_kind_instance<name>);
#include "game/state/kinds.def"
#undef KIND
#undef KIND_CLASS
    table.finish();
}

}  // namespace ritmo
