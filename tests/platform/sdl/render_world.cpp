/*
 * Builds a small world for renderer tests: sprites without picture files, one font and a room
 * whose size, view and screen agree, so a room point and its pixel have the same coordinates. A
 * test adjusts the room, calls start(), adds commands to the draw list and takes a shot; start()
 * must come before the list or a shot is used, because it creates the world.
 */
#include "tests/platform/sdl/render_world.h"

#include <gtest/gtest.h>

#include "game/state/globals.h"
#include "platform/sdl/sdl_app.h"

namespace ritmo::testing {

RenderWorld::RenderWorld() : fonts(std::string(RITMO_DATA_DIR) + "/fonts") {
    white = sprites.add(SpriteInfo{"S_WHITE", 20, 10, 0, 0, 1, full_mask(20, 10), 0});
    split = sprites.add(SpriteInfo{"S_SPLIT", 20, 10, 0, 0, 1, full_mask(20, 10), 0});
    centred = sprites.add(SpriteInfo{"S_CENTRED", 20, 20, 10, 10, 1, full_mask(20, 20), 0});
    gap = sprites.add(SpriteInfo{"S_GAP", 20, 10, 0, 0, 1, full_mask(20, 10), 0});
    // This is the only font added, and tests refer to it by index 0.
    fonts.add("fnt_test", "DejaVuSans.ttf", 24);
    room.name = "R_RENDER";
    room.width = 400, room.height = 300;
    room.screen_width = 400, room.screen_height = 300;
    room.view.width = 400, room.view.height = 300;
}

RenderWorld::~RenderWorld() = default;

World& RenderWorld::start() {
    kinds.finish();
    rooms.add(room);
    WorldParts parts;
    // The parts point at this object's own tables, so they must outlive the world. The world is
    // the last member declared and therefore the first destroyed.
    parts.kinds = &kinds;
    parts.sprites = &sprites;
    parts.sounds = &sounds;
    parts.fonts = &fonts;
    parts.rooms = &rooms;
    parts.services = &services;
    parts.globals = std::make_unique<Globals>();
    world_ = std::make_unique<World>(std::move(parts));
    EXPECT_TRUE(world_->start(room.name));
    world_->step();
    return *world_;
}

void RenderWorld::paint(const SpriteInfo& sprite, int, int w, int h, std::uint8_t* rgba) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = rgba + (static_cast<std::size_t>(y) * w + x) * 4;
            // Columns are judged against the requested width, not the sprite's own, so the halves
            // and the gap keep their places when a frame is painted larger: at width 40 the split
            // falls at column 20 and the gap covers columns 16 to 23.
            const bool left = x < w / 2;
            if (sprite.name == "S_SPLIT") {
                p[0] = left ? 255 : 0, p[1] = 0, p[2] = left ? 0 : 255;
            } else {
                p[0] = p[1] = p[2] = 255;
            }
            p[3] = sprite.name == "S_GAP" && x * 5 >= w * 2 && x * 5 < w * 3 ? 0 : 255;
        }
}

RgbaImage RenderWorld::shot(const DrawList* overlay) const {
    RgbaImage img;
    EXPECT_TRUE(render_screenshot(*world_, &RenderWorld::paint, img, overlay));
    return img;
}

}  // namespace ritmo::testing
