// engine/draw/effects.h
// The one-shot ring and firework effects: created by a handler, they grow and fade by
// themselves for a fixed number of steps and then go. Plain data, copied with the world
// into save states.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/draw/colour.h"
#include "engine/draw/draw_list.h"

namespace ritmo {

class JsonWriter;

// Steps an effect lives, the same at either step rate.
inline constexpr int ring_life = 20;
inline constexpr int firework_life = 30;

// In the world layer, over or under everything the instances draw.
inline constexpr double effect_above_depth = -100000;
inline constexpr double effect_below_depth = 100000;

int effect_life(DrawEffect::Kind kind);

struct Effect {
    DrawEffect::Kind kind;
    double x, y;
    int size;   // 0 small, 1 medium, 2 large
    Colour colour;
    bool above;
    int age;    // steps since creation
};

class EffectList {
public:
    // A size outside 0..2 is held to the nearest one.
    void create(DrawEffect::Kind kind, double x, double y, int size, Colour colour, bool above);
    // Ages every effect by one step and drops those that have lived their life.
    void step();
    void draw(DrawList& list) const;
    void clear() { effects_.clear(); }

    std::size_t size() const { return effects_.size(); }
    const std::vector<Effect>& effects() const { return effects_; }
    // Every value of every effect, for the state hash.
    void write_state(JsonWriter& out) const;
    // The live effects in creation order, as the state file lists them for its readers:
    // {"kind": "ring" | "firework", "x", "y", "size", "colour": "#RRGGBB", "above", "age"}.
    void write_json(JsonWriter& out) const;

private:
    std::vector<Effect> effects_;
};

}  // namespace ritmo
