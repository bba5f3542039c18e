// tests/platform/sdl/render_world.h
// A world with test sprites, the game's fonts and one room, for screenshots compared
// against what the test itself put in the draw list.
#pragma once

#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/draw/font.h"
#include "engine/services/services.h"
#include "platform/sdl/png_file.h"
#include "platform/sdl/renderer.h"

namespace ritmo::testing {

class RenderWorld {
public:
    // Sprites: "S_WHITE" 20x10 plain white, origin (0, 0); "S_SPLIT" 20x10, left half red
    // and right half blue, origin (0, 0); "S_CENTRED" 20x20 white, origin (10, 10); "S_GAP"
    // 20x10 white with its middle fifth (columns 8 to 11) transparent, origin (0, 0).
    RenderWorld();
    ~RenderWorld();

    // The room to start in, to change before start().
    RoomDesc room;

    // Starts the room and runs one step, so the draw list holds that step's commands
    // (none: the room has no instances) for the test to add to.
    World& start();
    World& world() { return *world_; }
    DrawList& list() { return world_->draw_list(); }

    RgbaImage shot(const DrawList* overlay = nullptr) const;

    int white = -1, split = -1, centred = -1, gap = -1;
    static void paint(const SpriteInfo& sprite, int frame, int w, int h, std::uint8_t* rgba);

    KindTable kinds;
    SpriteRegistry sprites;
    SoundRegistry sounds;
    FontRegistry fonts;
    RoomTable rooms;
    Services services = Services::null();

private:
    std::unique_ptr<World> world_;
};

}  // namespace ritmo::testing
