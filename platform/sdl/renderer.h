// platform/sdl/renderer.h
// Draws one finished step: the room's colour, background layer 0, the tile layers and
// the world's draw commands by depth, all through view 0 (rendered into a texture of
// the view's size, then turned, scaled in width and mirrored onto the screen where the
// world's own pointer mapping places it), then the screen layer and any overlay on top.
// The window and the screenshots both draw with this class, so a screenshot shows what
// the window shows.
//
// Everything is drawn in the output's own pixels, inside the letterbox. Sprite frames
// are painted at the window's scale (output pixels per screen-layer pixel), so a sprite
// drawn at its own size is copied pixel for pixel instead of being scaled on every
// copy; when the window's size changes, the frames are painted again at the new scale.
// What lies wholly outside the picture is not handed to SDL at all.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/world.h"
#include "engine/draw/draw_list.h"
#include "engine/draw/font.h"
#include "engine/draw/sprites.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_FRect;
struct SDL_Color;
struct SDL_Rect;

namespace ritmo {

// Paints frame `frame` of a sprite into `rgba` (width * height pixels, four bytes each:
// red, green, blue, alpha), cleared to transparent beforehand. The game's painters.
using SpritePainter = std::function<void(const SpriteInfo& sprite, int frame, int width, int height, std::uint8_t* rgba)>;

class Renderer {
public:
    // The SDL renderer must outlive this object. Without a painter, sprites show as
    // plain white boxes of their size. `output_format` is the SDL pixel format drawn
    // into, for a renderer on a surface (one on a window knows its window's); textures
    // are made in a channel order that suits it.
    Renderer(SDL_Renderer* renderer, SpritePainter painter, std::uint32_t output_format = 0);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws the world's last step into the renderer's default target, whose logical
    // size is the room's screen size; `overlay` (screen-layer commands) goes on top.
    void draw(const World& world, const DrawList* overlay = nullptr);

    // Textures made so far (sprite frames, glyphs, particle pictures), for tests.
    std::size_t texture_count() const;

private:
    // Room or screen coordinates to target pixels; the target's size, to leave out what
    // cannot show.
    struct Space {
        double ox = 0, oy = 0, kx = 1, ky = 1;
        double width = 0, height = 0;
        double x(double v) const { return (v - ox) * kx; }
        double y(double v) const { return (v - oy) * ky; }
    };
    // A texture and what it was painted for.
    struct Picture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;   // its pixels
        double scale = 0;            // texture pixels per sprite pixel; 0: no size it is exact for
        bool opaque = false;         // every pixel fully opaque
    };
    // A frame as rectangles of one colour each (runs of equal pixels along a row, equal
    // rows merged), in the frame's own pixels: for a picture drawn over much of the screen
    // (a curtain, a cover), which filled at its place shows what the scaled copy shows,
    // without a scaled blend of every pixel of the screen.
    struct Cover {
        struct Piece {
            int x0, y0, x1, y1;   // the frame's pixels [x0, x1) x [y0, y1)
            std::uint8_t r, g, b, a;
        };
        std::vector<Piece> pieces;
        int width = 0, height = 0;
        bool usable = false;   // false: too many pieces to be worth it
        // The smallest box [x0, x1) x [y0, y1) that holds every pixel not fully opaque
        // (none: x0 == x1): outside it the pieces fill the whole frame.
        int clear_x0 = 0, clear_y0 = 0, clear_x1 = 0, clear_y1 = 0;
    };
    struct Placed;   // where a picture lands in the target, as place() puts it
    struct Glyph {
        SDL_Texture* texture = nullptr;
        GlyphBitmap metrics;   // coverage dropped once the texture exists
    };

    // What a frame leaves out or keeps to a part of the target, under a picture that
    // covers the whole screen: `top` hides all that is drawn before sorted[top]; what is
    // drawn before sorted[clip_at] can show only through `clip`.
    struct Covered;
    // `sorted` is the draw list in drawing order.
    void draw_world(const World& world, const Space& space, const std::vector<const DrawCommand*>& sorted,
                    const Covered& covered);
    // Limits drawing to `rect` (in the viewport), or to nothing less than the viewport.
    void clip_to(const SDL_Rect* rect);
    void draw_command(const World& world, const DrawCommand& c, const Space& space);
    void draw_background(const World& world, const Space& space);
    void draw_tile_layer(const World& world, const TileLayer& layer, const Space& space);
    void draw_sprite(const World& world, const DrawSprite& s, const Space& space);
    void draw_text(const World& world, const DrawText& t, const Space& space);
    void draw_line(const DrawLine& l, const Space& space);
    void draw_rect(const DrawRect& r, const Space& space);
    void draw_round_rect(const DrawRoundRect& r, const Space& space);
    void draw_circle(const DrawCircle& c, const Space& space);
    void draw_effect(const DrawEffect& e, const Space& space);
    void draw_particle(const DrawParticle& p, const Space& space);

    // A picture of w x h units placed with its pivot at (px, py): its top-left corner
    // sits at (lx, ly) from the pivot before the scales and the anticlockwise angle apply.
    // With `cover`, the picture's pieces are filled instead of the picture copied.
    // false: nothing of the picture can show in the target.
    static bool placement(const Picture& pic, double w, double h, double px, double py, double lx, double ly,
                          double xscale, double yscale, double angle, const Space& space, Placed& out);
    void place(const Picture& pic, double w, double h, double px, double py, double lx, double ly, double xscale,
               double yscale, double angle, Colour blend, double alpha, bool additive, const Space& space,
               const Cover* cover = nullptr);
    void fill_cover(const Cover& cover, const SDL_FRect& dst, int flip, const SDL_Color& mod);
    // The pieces draw_sprite fills for the sprite instead of a scaled copy; nullptr: a copy.
    const Cover* sprite_cover(const World& world, const DrawSprite& s, const Space& space);
    // Whether the command fills the whole of the space with opaque colour but for `through`
    // (empty: all of it), so that what is drawn before it shows only there.
    bool covers_space(const World& world, const DrawCommand& c, const Space& space, SDL_Rect& through);
    // Filled convex outline (a fan) and a band along a closed outline.
    void fill_polygon(const std::vector<std::pair<double, double>>& points, Colour c, double alpha, const Space& space);
    void stroke_polygon(const std::vector<std::pair<double, double>>& points, double width, Colour c, double alpha,
                        const Space& space);
    void quad_line(double x1, double y1, double x2, double y2, double width, Colour c, double alpha,
                   const Space& space);

    // The frame painted at the window's scale; nullptr for a sprite with no pixels.
    const Picture* sprite_frame(const World& world, int sprite, int frame);
    // The frame, painted as sprite_frame paints it, in pieces.
    const Cover& cover_frame(const World& world, int sprite, int frame);
    void forget_sprite_frames();
    const Glyph* glyph(const Font& font, int font_index, std::uint32_t codepoint);
    SDL_Texture* particle_texture(int shape);
    SDL_Texture* world_target(int w, int h);
    // `opaque`: every pixel of `rgba` is fully opaque.
    SDL_Texture* make_texture(int w, int h, const std::uint8_t* rgba, bool opaque = false);

    SDL_Renderer* r_;
    SpritePainter painter_;
    std::map<std::pair<int, int>, Picture> sprites_;
    std::map<std::pair<int, int>, Cover> covers_;   // painted at sprite_scale_ too
    double sprite_scale_ = 1;   // the window's scale the frames in sprites_ were painted at
    std::map<std::pair<int, std::uint32_t>, Glyph> glyphs_;
    std::unordered_map<int, SDL_Texture*> particles_;
    SDL_Texture* target_ = nullptr;
    std::uint32_t texture_format_;   // an SDL pixel format, chosen by the constructor
    std::uint32_t opaque_format_;    // the same, for pictures with no transparent pixel
    const SDL_Rect* clipping_ = nullptr;
    int target_w_ = 0, target_h_ = 0;
};

}  // namespace ritmo
