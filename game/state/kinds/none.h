// game/state/kinds/none.h
// k::NONE, the kind of nothing: the parent of a kind without one, the answer of a lookup
// that finds none. Every fragment's header gives it too.
#pragma once

namespace ritmo::k {
inline constexpr int NONE = -1;
}  // namespace ritmo::k
