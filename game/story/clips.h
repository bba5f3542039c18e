// game/story/clips.h
// The story's clips, once: each clip's picture, where its title card leads, and the
// place of its tile in the clips menu. The story music is one track for every clip.
#pragma once

#include <string_view>

namespace ritmo {

struct ClipRow {
    int clip;                 // global.secuencia, 1 to 6
    int picture;              // its scenes, one frame a page and the last after the last page
    double tile_x, tile_y;    // its tile in O_MENU_CLIPS
};

// The row of clip `clip`; nullptr outside 1 to 6.
const ClipRow* clip_row(int clip);
// The clip whose tile stands at (x, y); 0 for a place of no clip.
int clip_at(double x, double y);
// Where clip `clip`'s title card leads: the story level after the first clip, unless it
// was started from the clips menu (g.storysalto 1); back to the clips menu for the others,
// and for any number outside 1 to 6.
std::string_view clip_route(int clip, double storysalto);

inline constexpr int clip_card_steps = 60;     // the title card, shown before its room change
inline constexpr double story_picture_fade_out = 0.05;
inline constexpr double story_picture_fade_in = 0.1;
inline constexpr double story_release_alpha = 0.9;   // the fade-in's alpha that releases the next page
inline constexpr int story_page_wait_steps = 60;     // a typed page stays this long before the fade
inline constexpr int story_music_priority = 10;
inline constexpr int story_blip_priority = 20;
inline constexpr int story_impact_priority = 10;

}  // namespace ritmo
