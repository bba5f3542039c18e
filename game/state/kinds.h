// game/state/kinds.h
// Object numbers by name: k::O_PLAYER_01 and so on, from kinds.def.
#pragma once

namespace ritmo {

namespace k {
inline constexpr int NONE = -1;
#define KIND(number, name, parent) inline constexpr int name = number;
#define KIND_CLASS(number, name, parent) inline constexpr int name = number;
#include "game/state/kinds.def"
#undef KIND
#undef KIND_CLASS
}  // namespace k

}  // namespace ritmo
