// game/state/sprites/numbers.h
// Generates the sprite numbers of one fragment of sprites.def as spr::NAME. A sprite's
// number is its place in the whole list, so each fragment's numbers go on from the
// previous fragment's: a fragment's header includes the previous fragment's header, then
// defines
//   RITMO_SPRITE_ROWS    the fragment's path
//   RITMO_SPRITE_AFTER   the previous fragment's end (0 for the first fragment)
//   RITMO_SPRITE_BEFORE  a name of its own for the number before its first sprite
//   RITMO_SPRITE_END     a name of its own for the number after its last sprite
// and includes this file, which is meant to be read once per fragment (no include guard).
// A file that names the sprites of a few fragments includes those fragments' headers, so
// that a sprite appended to a later fragment does not rebuild it.
#if !defined(RITMO_SPRITE_ROWS) || !defined(RITMO_SPRITE_AFTER) || !defined(RITMO_SPRITE_BEFORE) || \
    !defined(RITMO_SPRITE_END)
#error "define RITMO_SPRITE_ROWS, _AFTER, _BEFORE and _END before including sprites/numbers.h"
#endif

namespace ritmo::spr {
enum : int {
    RITMO_SPRITE_BEFORE = RITMO_SPRITE_AFTER - 1,
#define SPRITE(name, ...) name,
#include RITMO_SPRITE_ROWS
#undef SPRITE
    RITMO_SPRITE_END
};
}  // namespace ritmo::spr

#undef RITMO_SPRITE_ROWS
#undef RITMO_SPRITE_AFTER
#undef RITMO_SPRITE_BEFORE
#undef RITMO_SPRITE_END
