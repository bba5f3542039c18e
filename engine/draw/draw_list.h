// engine/draw/draw_list.h
// What one step draws, as data. Handlers append commands; a backend renders them (the
// SDL one) or keeps them for inspection (the headless one). Nothing here touches pixels,
// so tests can assert on what would be drawn.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/draw/colour.h"

namespace ritmo {

// world: drawn through view 0. screen: the fixed screen layer (GUI), drawn over the world.
enum class Layer : std::uint8_t { world, screen };

enum class HAlign : std::uint8_t { left, center, right };
enum class VAlign : std::uint8_t { top, middle, bottom };

// sprite is an index into the SpriteRegistry; an index the registry does not know (-1
// included) stays in the list and the backend draws nothing for it.
struct DrawSprite {
    int sprite;
    double frame;   // image index; the backend floors it and wraps it by the frame count
    double x, y;
    double xscale, yscale;
    double angle;   // degrees, anticlockwise
    Colour blend;
    double alpha;
};

// '#' breaks the line and "\#" is a literal '#'; a font index the registry does not
// know draws nothing.
struct DrawText {
    int font;
    std::string text;
    double x, y;
    HAlign halign;
    VAlign valign;
    Colour colour;
    double alpha;
    double xscale = 1, yscale = 1, angle = 0;
};

struct DrawLine {
    double x1, y1, x2, y2, width;
    Colour colour;
    double alpha;
};

struct DrawRect {
    double x1, y1, x2, y2;
    bool outline;
    Colour colour;
    double alpha;
};

struct DrawRoundRect {
    double x1, y1, x2, y2, radius;
    bool outline;
    Colour colour;
    double alpha;
};

struct DrawCircle {
    double x, y, r;
    bool outline;
    Colour colour;
    double alpha;
};

// One of the one-shot effects kept by EffectList; the backend draws its look.
struct DrawEffect {
    enum Kind { ring, firework } kind;
    double x, y;
    int size;       // 0 small, 1 medium, 2 large
    Colour colour;
    double age;     // share of its life gone: 0 when created, below 1 on its last step
};

struct DrawParticle {
    double x, y;
    double size;    // scale of the shape's 64-pixel image
    double angle;   // degrees, anticlockwise
    Colour colour;
    double alpha;
    int shape;      // a ParticleShape
    bool additive = false;   // blended by adding light instead of covering
};

using DrawWhat = std::variant<DrawSprite, DrawText, DrawLine, DrawRect, DrawRoundRect, DrawCircle, DrawEffect,
                              DrawParticle>;

struct DrawCommand {
    Layer layer;
    double depth;
    std::uint32_t order;   // issue number within the list, from 0 after each clear
    DrawWhat what;

    // The command made where it stays: `what` is one of DrawWhat's kinds, or a DrawWhat.
    template <class What>
    DrawCommand(Layer l, double d, std::uint32_t o, What&& w) : layer(l), depth(d), order(o), what(std::forward<What>(w)) {}
};

class DrawList {
public:
    // Empties the list and puts the layer and depth back to world, 0.
    void clear();

    // The engine sets these before each draw handler; every command issued after takes them.
    void set_layer(Layer layer) { layer_ = layer; }
    void set_depth(double depth) { depth_ = usable_depth(depth); }
    Layer layer() const { return layer_; }
    double depth() const { return depth_; }

    void sprite(const DrawSprite& s) { put(layer_, depth_, s); }
    void text(DrawText t) { put(layer_, depth_, std::move(t)); }
    void line(const DrawLine& l) { put(layer_, depth_, l); }
    void rect(const DrawRect& r) { put(layer_, depth_, r); }
    void round_rect(const DrawRoundRect& r) { put(layer_, depth_, r); }
    void circle(const DrawCircle& c) { put(layer_, depth_, c); }
    void effect(const DrawEffect& e) { put(layer_, depth_, e); }
    void particle(const DrawParticle& p) { put(layer_, depth_, p); }

    // For things that carry their own place (particle systems, effects), whatever the
    // current layer and depth are.
    template <class What>
    void add(Layer layer, double depth, What&& what) {
        put(layer, usable_depth(depth), std::forward<What>(what));
    }

    const std::vector<DrawCommand>& commands() const { return commands_; }
    std::size_t size() const { return commands_.size(); }
    bool empty() const { return commands_.empty(); }

    // Render order: the world layer first, larger depth first (further back), equal depths
    // in order of issue; then the screen layer by the same rule.
    std::vector<const DrawCommand*> sorted() const;

private:
    // A NaN depth would break the ordering the sort relies on (and std::sort may then read
    // out of bounds), so it is drawn as depth 0.
    static double usable_depth(double depth) { return std::isnan(depth) ? 0.0 : depth; }
    // `depth` is usable already.
    template <class What>
    void put(Layer layer, double depth, What&& what) {
        commands_.emplace_back(layer, depth, next_order_++, std::forward<What>(what));
    }

    std::vector<DrawCommand> commands_;
    Layer layer_ = Layer::world;
    double depth_ = 0;
    std::uint32_t next_order_ = 0;
};

}  // namespace ritmo
