/*
 * Looks clips up in one fixed table, by number or by menu tile place, and picks the room that
 * follows a clip; a miss gives nullptr or 0, not a default clip.
 */
#include "game/story/clips.h"

#include "engine/base/real.h"
#include "game/state/assets.h"
#include "game/state/sprites/story.h"

namespace ritmo {

namespace {

constexpr ClipRow rows[] = {
    {1, spr::spr_story, 384, 425},     {2, spr::spr_story_1, 960, 425},  {3, spr::spr_story_2, 1536, 425},
    {4, spr::spr_story_3, 384, 800},   {5, spr::spr_story_4, 960, 800},  {6, spr::spr_story_fin, 1536, 800},
};

}  // namespace

const ClipRow* clip_row(int clip) {
    for (const ClipRow& r : rows)
        if (r.clip == clip) return &r;
    return nullptr;
}

int clip_at(double x, double y) {
    for (const ClipRow& r : rows)
        if (real_eq(r.tile_x, x) && real_eq(r.tile_y, y)) return r.clip;
    return 0;
}

std::string_view clip_route(int clip, double storysalto) {
    // Clip 1 with storysalto 0 gives R_STORY_01; clip 1 with storysalto 1, or clip 2 with either,
    // goes on to the menu.
    if (clip == 1 && !real_eq(storysalto, 1)) return "R_STORY_01";
    return "O_MENU_CLIPS";
}

}  // namespace ritmo
