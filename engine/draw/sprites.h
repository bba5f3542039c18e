// engine/draw/sprites.h
// The sprites the game knows: sizes, origins, frame counts, collision rectangles and the
// painter that makes their frames. There is no art on disk; the painter (game code) draws
// each frame, so this registry is only the numbers.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ritmo {

// Collision rectangle in the sprite's own pixels, before origin, scale and angle; right
// and bottom are exclusive, so the whole sprite is {0, 0, width, height}.
struct SpriteMask {
    double left, top, right, bottom;
};

// The colour a painter that draws a shape in any colour is given for a sprite (hue 0 to
// 1 round the wheel, saturation and value 0 to 1), and which of the shape's marks it
// shows. `given` is false for a sprite whose painter has colours of its own.
struct SpritePaint {
    double hue = 0, saturation = 0, value = 0;
    int mark = 0;
    bool given = false;

    constexpr SpritePaint() = default;
    constexpr SpritePaint(double h, double s, double v, int m = 0) : hue(h), saturation(s), value(v), mark(m), given(true) {}
};

struct SpriteInfo {
    std::string name;
    int width, height;
    double xorigin, yorigin;
    int frames;
    SpriteMask mask;
    int painter;         // which of the game's painters draws the frames
    SpritePaint paint{};   // its colour, for a painter that takes one
};

inline SpriteMask full_mask(int width, int height) {
    return SpriteMask{0, 0, static_cast<double>(width), static_cast<double>(height)};
}

class SpriteRegistry {
public:
    // Returns the new sprite's index. A frame count below 1 is stored as 1 and negative
    // sizes as 0, so every stored sprite has a frame to show.
    int add(SpriteInfo info);

    // -1 when no sprite has that name; with two of one name, the first added.
    int find(std::string_view name) const;

    // nullptr when the index is out of range (-1 included).
    const SpriteInfo* get(int index) const {
        if (index < 0 || static_cast<std::size_t>(index) >= sprites_.size()) return nullptr;
        return &sprites_[static_cast<std::size_t>(index)];
    }

    std::size_t size() const { return sprites_.size(); }

private:
    std::vector<SpriteInfo> sprites_;
    std::unordered_map<std::string, int> by_name_;
};

// The frame an image index shows: floored, then wrapped into [0, frames), negative
// indices counting back from the end. A non-finite index shows frame 0.
int frame_to_show(double image_index, int frames);

}  // namespace ritmo
