/*
 * Keeps live effects in one vector in creation order. Each starts at age 0 in create, gets older
 * in step until effect_life removes it, and is turned by draw into a command for the draw list.
 * The two writers output the same fields, one as bare numbers and one with names.
 */
#include "engine/draw/effects.h"

#include <algorithm>
#include <cstdio>

#include "engine/io/json.h"

namespace ritmo {

int effect_life(DrawEffect::Kind kind) { return kind == DrawEffect::firework ? firework_life : ring_life; }

void EffectList::create(DrawEffect::Kind kind, double x, double y, int size, Colour colour, bool above) {
    // Any other value becomes a ring here, matching effect_life and write_json, which treat
    // whatever is not a firework as a ring.
    if (kind != DrawEffect::firework) kind = DrawEffect::ring;
    effects_.push_back(Effect{kind, x, y, std::clamp(size, 0, 2), colour, above, 0});
}

void EffectList::step() {
    for (Effect& e : effects_) ++e.age;
    // Ageing comes first, so a ring is last drawn at age 19, a share of 19 / 20 = 0.95, and the
    // share never reaches 1.
    std::erase_if(effects_, [](const Effect& e) { return e.age >= effect_life(e.kind); });
}

void EffectList::draw(DrawList& list) const {
    for (const Effect& e : effects_) {
        const double age = static_cast<double>(e.age) / effect_life(e.kind);
        list.add(Layer::world, e.above ? effect_above_depth : effect_below_depth,
                 DrawEffect{e.kind, e.x, e.y, e.size, e.colour, age});
    }
}

void EffectList::write_state(JsonWriter& out) const {
    out.begin_array();
    for (const Effect& e : effects_) {
        const double v[] = {static_cast<double>(e.kind), e.x, e.y, static_cast<double>(e.size),
                            static_cast<double>(e.colour), e.above ? 1.0 : 0.0, static_cast<double>(e.age)};
        out.number_array(v, std::size(v));
    }
    out.end_array();
}

void EffectList::write_json(JsonWriter& out) const {
    out.begin_array();
    for (const Effect& e : effects_) {
        // Seven characters, '#' and six hex digits, plus the terminating zero.
        char colour[8];
        std::snprintf(colour, sizeof colour, "#%02X%02X%02X", colour_red(e.colour), colour_green(e.colour),
                      colour_blue(e.colour));
        out.begin_object();
        out.key("kind").text(e.kind == DrawEffect::firework ? "firework" : "ring");
        out.key("x").number(e.x);
        out.key("y").number(e.y);
        out.key("size").integer(e.size);
        out.key("colour").text(colour);
        out.key("above").boolean(e.above);
        out.key("age").integer(e.age);
        out.end_object();
    }
    out.end_array();
}

}  // namespace ritmo
