// game/state/kinds/numbers.h
// Generates the object numbers of one fragment of kinds.def as k::NAME. Each fragment's
// header defines RITMO_KIND_ROWS, the fragment's path, then includes this file, which is
// meant to be read once per fragment (no include guard).
#ifndef RITMO_KIND_ROWS
#error "define RITMO_KIND_ROWS, a fragment of kinds.def, before including kinds/numbers.h"
#endif

#include "game/state/kinds/none.h"

namespace ritmo::k {
#define KIND(number, name, parent) inline constexpr int name = number;
#define KIND_CLASS(number, name, parent) inline constexpr int name = number;
#include RITMO_KIND_ROWS
#undef KIND
#undef KIND_CLASS
}  // namespace ritmo::k

#undef RITMO_KIND_ROWS
