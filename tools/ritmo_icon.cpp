// ritmo_icon OUT.png [SIZE]: the game's icon for desktops, the first frame of the
// player's cube as the game's own painter draws it, painted at SIZE pixels a side
// (256 by default) rather than scaled up, so its edges stay smooth.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/art/painters/painters.h"
#include "game/state/assets.h"
#include "platform/sdl/png_file.h"

int main(int argc, char** argv) {
    using namespace ritmo;
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: ritmo_icon OUT.png [SIZE]\n");
        return 2;
    }
    const int size = argc == 3 ? std::atoi(argv[2]) : 256;
    if (size < 16 || size > 1024) {
        std::fprintf(stderr, "ritmo_icon: SIZE is 16 to 1024 pixels\n");
        return 2;
    }
    const GameAssets& assets = game_assets();
    const SpriteInfo* cube = assets.sprites.get(assets.sprites.find("S_PLAYER_01"));
    if (cube == nullptr) {
        std::fprintf(stderr, "ritmo_icon: the game has no sprite S_PLAYER_01\n");
        return 1;
    }
    SpriteInfo icon = *cube;
    const double scale = static_cast<double>(size) / cube->width;
    icon.width = size;
    icon.height = static_cast<int>(cube->height * scale + 0.5);
    icon.xorigin *= scale;
    icon.yorigin *= scale;
    icon.mask = full_mask(icon.width, icon.height);
    paint::Canvas canvas(icon.width, icon.height);
    paint_sprite_frame(icon, 0, canvas);
    RgbaImage image(canvas.width(), canvas.height());
    image.pixels = canvas.pixels();
    if (!write_png(argv[1], image)) {
        std::fprintf(stderr, "ritmo_icon: could not write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
