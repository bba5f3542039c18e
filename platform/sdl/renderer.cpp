#include "platform/sdl/renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/draw/effects.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/particle_images.h"

namespace ritmo {

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr int max_texture_side = 4096;
constexpr std::size_t no_top = static_cast<std::size_t>(-1);

SDL_Color sdl_colour(Colour c, double alpha) {
    const auto a = static_cast<Uint8>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
    return SDL_Color{static_cast<Uint8>(colour_red(c)), static_cast<Uint8>(colour_green(c)),
                     static_cast<Uint8>(colour_blue(c)), a};
}

void set_draw_colour(SDL_Renderer* r, Colour c, double alpha) {
    const SDL_Color s = sdl_colour(c, alpha);
    SDL_SetRenderDrawColor(r, s.r, s.g, s.b, s.a);
}

bool visible(double alpha) { return std::isfinite(alpha) && alpha > 0; }

int side(double v) { return std::clamp(static_cast<int>(std::lround(std::isfinite(v) ? v : 1)), 1, max_texture_side); }

// The outline of a rounded rectangle, clockwise from the top-left corner's arc.
std::vector<std::pair<double, double>> rounded_outline(double x1, double y1, double x2, double y2, double radius) {
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    const double r = std::clamp(radius, 0.0, std::min(x2 - x1, y2 - y1) / 2);
    std::vector<std::pair<double, double>> pts;
    const int steps = std::clamp(static_cast<int>(r / 2), 2, 16);
    const double cx[4] = {x2 - r, x2 - r, x1 + r, x1 + r};
    const double cy[4] = {y1 + r, y2 - r, y2 - r, y1 + r};
    for (int corner = 0; corner < 4; ++corner) {
        const double start = -pi / 2 + corner * pi / 2;
        for (int i = 0; i <= steps; ++i) {
            const double a = start + (pi / 2) * i / steps;
            pts.emplace_back(cx[corner] + std::cos(a) * r, cy[corner] + std::sin(a) * r);
        }
    }
    return pts;
}

std::vector<std::pair<double, double>> circle_outline(double x, double y, double r, int segments) {
    std::vector<std::pair<double, double>> pts;
    pts.reserve(static_cast<std::size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        const double a = 2 * pi * i / segments;
        pts.emplace_back(x + std::cos(a) * r, y + std::sin(a) * r);
    }
    return pts;
}

}  // namespace

struct Renderer::Covered {
    std::size_t top, clip_at;
    SDL_Rect clip;
};

Renderer::Renderer(SDL_Renderer* renderer, SpritePainter painter, std::uint32_t output_format)
    : r_(renderer), painter_(std::move(painter)), texture_format_(SDL_PIXELFORMAT_RGBA32) {
    if (!output_format)
        if (SDL_Window* window = SDL_RenderGetWindow(renderer)) output_format = SDL_GetWindowPixelFormat(window);
    // SDL's software blitters blend quickly only between pixels of one channel order.
    if (output_format == SDL_PIXELFORMAT_RGB888 || output_format == SDL_PIXELFORMAT_ARGB8888)
        texture_format_ = SDL_PIXELFORMAT_ARGB8888;
    // An opaque picture in the output's own format is laid down square as a plain copy of
    // its rows, with no channel masked on the way.
    opaque_format_ = output_format == SDL_PIXELFORMAT_RGB888 ? std::uint32_t{SDL_PIXELFORMAT_RGB888} : texture_format_;
}

Renderer::~Renderer() {
    forget_sprite_frames();
    for (auto& [key, g] : glyphs_)
        if (g.texture) SDL_DestroyTexture(g.texture);
    for (auto& [key, t] : particles_)
        if (t) SDL_DestroyTexture(t);
    if (target_) SDL_DestroyTexture(target_);
}

std::size_t Renderer::texture_count() const {
    std::size_t n = 0;
    for (const auto& [key, pic] : sprites_) n += pic.texture != nullptr;
    for (const auto& [key, g] : glyphs_) n += g.texture != nullptr;
    for (const auto& [key, t] : particles_) n += t != nullptr;
    return n;
}

SDL_Texture* Renderer::make_texture(int w, int h, const std::uint8_t* rgba, bool opaque) {
    const std::uint32_t format = opaque ? opaque_format_ : texture_format_;
    SDL_Texture* t = SDL_CreateTexture(r_, format, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) return nullptr;
    if (format == SDL_PIXELFORMAT_RGBA32) {
        SDL_UpdateTexture(t, nullptr, rgba, w * 4);
    } else {
        // ARGB, or xRGB with the unused byte 0 as the output's own pixels have it.
        const std::uint32_t alpha = format == SDL_PIXELFORMAT_RGB888 ? 0 : ~0u;
        std::vector<std::uint32_t> argb(static_cast<std::size_t>(w) * h);
        for (std::size_t i = 0; i < argb.size(); ++i) {
            const std::uint8_t* p = rgba + i * 4;
            argb[i] = (std::uint32_t{p[3]} << 24 & alpha) | std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
        }
        SDL_UpdateTexture(t, nullptr, argb.data(), w * 4);
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

// ---- caches ----

namespace {

// A frame's size in pixels at the window's scale: rounded up, so that sprites laid edge to
// edge overlap by under a pixel rather than leave a seam between them.
double frame_side(double sprite_side, double scale) { return std::ceil(sprite_side * scale - 1e-9); }

std::vector<std::uint8_t> paint_frame(const SpritePainter& painter, const SpriteInfo& info, int frame, int tw, int th) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(tw) * th * 4, 0);
    if (painter)
        painter(info, frame, tw, th, rgba.data());
    else
        std::fill(rgba.begin(), rgba.end(), 255);
    return rgba;
}

// More pieces than this and the scaled copy is the cheaper way.
constexpr std::size_t max_cover_pieces = 256;

}  // namespace

const Renderer::Picture* Renderer::sprite_frame(const World& world, int sprite, int frame) {
    const SpriteInfo* info = world.sprites().get(sprite);
    if (!info || info->width <= 0 || info->height <= 0) return nullptr;
    const auto key = std::make_pair(sprite, frame);
    auto it = sprites_.find(key);
    if (it == sprites_.end()) {
        const double want_w = frame_side(info->width, sprite_scale_), want_h = frame_side(info->height, sprite_scale_);
        const int tw = side(want_w), th = side(want_h);
        const std::vector<std::uint8_t> rgba = paint_frame(painter_, *info, frame, tw, th);
        Picture pic;
        pic.opaque = true;
        for (std::size_t i = 3; i < rgba.size() && pic.opaque; i += 4) pic.opaque = rgba[i] == 255;
        pic.texture = make_texture(tw, th, rgba.data(), pic.opaque);
        pic.width = tw, pic.height = th;
        // A frame cut down to the largest texture is exact for no size.
        pic.scale = tw == want_w && th == want_h ? sprite_scale_ : 0;
        it = sprites_.emplace(key, pic).first;
    }
    return &it->second;
}

const Renderer::Cover& Renderer::cover_frame(const World& world, int sprite, int frame) {
    const auto key = std::make_pair(sprite, frame);
    auto it = covers_.find(key);
    if (it != covers_.end()) return it->second;
    Cover cover;
    const SpriteInfo* info = world.sprites().get(sprite);
    if (info && info->width > 0 && info->height > 0) {
        const int tw = side(frame_side(info->width, sprite_scale_)), th = side(frame_side(info->height, sprite_scale_));
        const std::vector<std::uint8_t> rgba = paint_frame(painter_, *info, frame, tw, th);
        auto pixel = [&](int x, int y) {
            const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * tw + x) * 4];
            return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
        };
        auto same_row = [&](int a, int b) {
            return std::equal(rgba.begin() + static_cast<std::ptrdiff_t>(a) * tw * 4,
                              rgba.begin() + static_cast<std::ptrdiff_t>(a + 1) * tw * 4,
                              rgba.begin() + static_cast<std::ptrdiff_t>(b) * tw * 4);
        };
        cover.width = tw, cover.height = th;
        cover.usable = true;
        cover.clear_x0 = tw, cover.clear_y0 = th;
        for (int y = 0; y < th; ++y)
            for (int x = 0; x < tw; ++x)
                if (rgba[(static_cast<std::size_t>(y) * tw + x) * 4 + 3] != 255) {
                    cover.clear_x0 = std::min(cover.clear_x0, x), cover.clear_x1 = std::max(cover.clear_x1, x + 1);
                    cover.clear_y0 = std::min(cover.clear_y0, y), cover.clear_y1 = std::max(cover.clear_y1, y + 1);
                }
        if (cover.clear_x1 == 0) cover.clear_x0 = cover.clear_y0 = 0;
        std::size_t row_first = 0;   // the pieces of the row above
        for (int y = 0; y < th && cover.usable; ++y) {
            if (y > 0 && same_row(y - 1, y)) {
                for (std::size_t k = row_first; k < cover.pieces.size(); ++k) cover.pieces[k].y1 = y + 1;
                continue;
            }
            row_first = cover.pieces.size();
            for (int x = 0; x < tw;) {
                const std::uint32_t c = pixel(x, y);
                int end = x + 1;
                while (end < tw && pixel(end, y) == c) ++end;
                if (c >> 24)   // a transparent run leaves what is behind it
                    cover.pieces.push_back(Cover::Piece{x, y, end, y + 1, static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(c >> 8),
                                                        static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 24)});
                x = end;
            }
            cover.usable = cover.pieces.size() <= max_cover_pieces;
        }
        if (!cover.usable) cover.pieces.clear();
    }
    return covers_.emplace(key, std::move(cover)).first->second;
}

namespace {

// The target pixels of the frame's pixels [x0, x1) x [y0, y1) filled over `dst`: edges
// rounded to whole pixels, each once, so that pieces side by side meet with no seam.
SDL_Rect cover_rect(int width, int height, const SDL_FRect& dst, int x0, int y0, int x1, int y1) {
    const double kx = dst.w / width, ky = dst.h / height;
    auto at = [](double v) { return static_cast<int>(std::lround(std::clamp(v, -1e9, 1e9))); };
    const int left = at(dst.x + x0 * kx), right = at(dst.x + x1 * kx);
    const int top = at(dst.y + y0 * ky), bottom = at(dst.y + y1 * ky);
    return SDL_Rect{left, top, right - left, bottom - top};
}

}  // namespace

void Renderer::fill_cover(const Cover& cover, const SDL_FRect& dst, int flip, const SDL_Color& mod) {
    std::vector<SDL_Rect> columns;
    for (const Cover::Piece& p : cover.pieces) {
        const int x0 = flip & SDL_FLIP_HORIZONTAL ? cover.width - p.x1 : p.x0;
        const int x1 = flip & SDL_FLIP_HORIZONTAL ? cover.width - p.x0 : p.x1;
        const int y0 = flip & SDL_FLIP_VERTICAL ? cover.height - p.y1 : p.y0;
        const int y1 = flip & SDL_FLIP_VERTICAL ? cover.height - p.y0 : p.y1;
        // The colour and opacity modulated as the copy modulates the picture's pixels.
        const auto a = static_cast<Uint8>(p.a * mod.a / 255);
        if (a == 0) continue;
        SDL_SetRenderDrawBlendMode(r_, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(r_, static_cast<Uint8>(p.r * mod.r / 255), static_cast<Uint8>(p.g * mod.g / 255),
                               static_cast<Uint8>(p.b * mod.b / 255), a);
        const SDL_Rect r = cover_rect(cover.width, cover.height, dst, x0, y0, x1, y1);
        if (r.w <= 0 || r.h <= 0) continue;
        if (a != 255) {
            SDL_RenderFillRect(r_, &r);
            continue;
        }
        // SDL's software renderer fills an opaque row of 64 bytes or more with streaming
        // stores, which crawl where the row's ends share cache lines with the ordinary
        // stores it makes to reach a 16-byte boundary: a tall piece whose edges fall
        // between such boundaries took a millisecond a column. In columns of under 16
        // pixels every store is an ordinary one.
        constexpr int column = 15;
        columns.clear();
        for (int x = r.x; x < r.x + r.w; x += column) columns.push_back(SDL_Rect{x, r.y, std::min(column, r.x + r.w - x), r.h});
        SDL_RenderFillRects(r_, columns.data(), static_cast<int>(columns.size()));
    }
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
}

void Renderer::forget_sprite_frames() {
    for (auto& [key, pic] : sprites_)
        if (pic.texture) SDL_DestroyTexture(pic.texture);
    sprites_.clear();
    covers_.clear();
}

const Renderer::Glyph* Renderer::glyph(const Font& font, int font_index, std::uint32_t codepoint) {
    const auto key = std::make_pair(font_index, codepoint);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return &it->second;
    Glyph g;
    if (font.render_glyph(codepoint, g.metrics) && g.metrics.width > 0 && g.metrics.height > 0) {
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(g.metrics.width) * g.metrics.height * 4, 255);
        for (std::size_t i = 0; i < g.metrics.coverage.size(); ++i) rgba[i * 4 + 3] = g.metrics.coverage[i];
        g.texture = make_texture(g.metrics.width, g.metrics.height, rgba.data());
    }
    g.metrics.coverage.clear();
    g.metrics.coverage.shrink_to_fit();
    return &glyphs_.emplace(key, std::move(g)).first->second;
}

SDL_Texture* Renderer::particle_texture(int shape) {
    auto it = particles_.find(shape);
    if (it != particles_.end()) return it->second;
    const RgbaImage img = particle_image(shape);
    SDL_Texture* t = make_texture(img.width, img.height, img.pixels.data());
    particles_.emplace(shape, t);
    return t;
}

SDL_Texture* Renderer::world_target(int w, int h) {
    if (target_ && target_w_ == w && target_h_ == h) return target_;
    if (target_) SDL_DestroyTexture(target_);
    target_ = SDL_RenderTargetSupported(r_)
                  ? SDL_CreateTexture(r_, texture_format_, SDL_TEXTUREACCESS_TARGET, w, h)
                  : nullptr;
    target_w_ = w, target_h_ = h;
    if (target_) SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_BLEND);
    return target_;
}

// ---- the frame ----

void Renderer::draw(const World& world, const DrawList* overlay) {
    const Room& room = world.room();
    const int sw = side(room.screen_width), sh = side(room.screen_height);
    SDL_SetRenderTarget(r_, nullptr);
    int ow = 0, oh = 0;
    if (SDL_GetRendererOutputSize(r_, &ow, &oh) != 0 || ow <= 0 || oh <= 0) ow = sw, oh = sh;
    // The picture sits in the output as SDL's logical size would place it. Pointer events
    // are mapped through that logical size, so it is set again once the frame is drawn.
    const Letterbox box = fit_letterbox(ow, oh, sw, sh);
    const double k = box.scale;
    const int pw = box.x > 0 ? std::min(ow, static_cast<int>(std::floor(sw * k))) : ow;
    const int ph = box.y > 0 ? std::min(oh, static_cast<int>(std::floor(sh * k))) : oh;
    const SDL_Rect picture{static_cast<int>(box.x), static_cast<int>(box.y), pw, ph};
    if (k != sprite_scale_) {
        forget_sprite_frames();   // the window changed size: paint them again at its scale
        sprite_scale_ = k;
    }
    SDL_RenderSetLogicalSize(r_, 0, 0);
    // The letterbox bars, black; the picture between them is all drawn over below.
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
    const SDL_Rect bars[4] = {{0, 0, ow, picture.y},
                              {0, picture.y + ph, ow, oh - picture.y - ph},
                              {0, picture.y, picture.x, ph},
                              {picture.x + pw, picture.y, ow - picture.x - pw, ph}};
    for (const SDL_Rect& bar : bars)
        if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(r_, &bar);
    SDL_RenderSetViewport(r_, &picture);

    const View& v = room.view;
    const double vw = v.width > 0 ? v.width : room.screen_width, vh = v.height > 0 ? v.height : room.screen_height;
    // A view that neither turns nor mirrors is drawn straight onto the screen, scaled:
    // sharper on a large window, and one full-screen copy fewer each frame.
    const bool straight = (v.angle == 0 || !std::isfinite(v.angle)) && v.projection_xscale == 1;
    const bool shown = v.projection_xscale != 0;   // a mirror half way through its turn shows nothing
    const Space screen_space{0, 0, k, k, static_cast<double>(pw), static_cast<double>(ph)};
    const Space straight_space{v.x, v.y, k * (sw / vw), k * (sh / vh), static_cast<double>(pw), static_cast<double>(ph)};
    // The last picture that fills the whole screen opaquely (a closed curtain, a cover):
    // nothing drawn before it would show, so nothing before it is drawn. Under the last
    // one with an opening (a curtain drawing back), what comes before it is drawn only
    // through the opening.
    const std::vector<const DrawCommand*> sorted = world.draw_list().sorted();
    Covered covered{no_top, no_top, SDL_Rect{0, 0, 0, 0}};
    for (std::size_t i = sorted.size(); i-- > 0;) {
        const DrawCommand& c = *sorted[i];
        SDL_Rect through;
        if (!(c.layer == Layer::screen || straight) ||
            !covers_space(world, c, c.layer == Layer::screen ? screen_space : straight_space, through))
            continue;
        if (through.w <= 0 || through.h <= 0) {
            covered.top = i;
            break;
        }
        if (straight && covered.clip_at == no_top) covered.clip_at = i, covered.clip = through;
    }
    const std::size_t top = covered.top;
    const bool world_hidden = top != no_top && sorted[top]->layer == Layer::screen;

    if (top == no_top) {
        // The room's colour is opaque: copied, not blended with what the last frame left.
        clip_to(covered.clip_at != no_top ? &covered.clip : nullptr);
        set_draw_colour(r_, room.colour, 1);
        const SDL_FRect screen{0, 0, static_cast<float>(pw), static_cast<float>(ph)};
        SDL_RenderFillRectF(r_, &screen);
    }
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    SDL_Texture* target = straight || !shown || world_hidden ? nullptr : world_target(side(vw * k), side(vh * k));

    if (!shown || world_hidden) {
        // Only the room's colour, under the screen layer.
    } else if (target && SDL_SetRenderTarget(r_, target) == 0) {
        set_draw_colour(r_, room.colour, 1);
        SDL_RenderClear(r_);
        draw_world(world,
                   Space{v.x, v.y, target_w_ / vw, target_h_ / vh, static_cast<double>(target_w_),
                         static_cast<double>(target_h_)},
                   sorted, Covered{no_top, no_top, SDL_Rect{0, 0, 0, 0}});
        SDL_SetRenderTarget(r_, nullptr);   // back to the picture's viewport
        // The view's corners go where the world's own mapping puts them (turned by the
        // view's angle, then scaled in width and mirrored about the screen's centre), in
        // output pixels, so the picture and the pointer agree at every step of a mirror's turn.
        const double corners[4][2] = {{v.x, v.y}, {v.x + vw, v.y}, {v.x + vw, v.y + vh}, {v.x, v.y + vh}};
        const float tex[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        SDL_Vertex quad[4];
        for (int i = 0; i < 4; ++i) {
            double sx, sy;
            world.room_to_screen(corners[i][0], corners[i][1], sx, sy);
            quad[i].position = SDL_FPoint{static_cast<float>(sx * k), static_cast<float>(sy * k)};
            quad[i].color = SDL_Color{255, 255, 255, 255};
            quad[i].tex_coord = SDL_FPoint{tex[i][0], tex[i][1]};
        }
        const int triangles[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(r_, target, quad, 4, triangles, 6);
    } else {
        // Also where the renderer has no render targets: then without the angle and mirror.
        draw_world(world, straight_space, sorted, covered);
    }

    for (std::size_t i = world_hidden ? top : 0; i < sorted.size(); ++i)
        if (sorted[i]->layer == Layer::screen) {
            clip_to(covered.clip_at != no_top && i < covered.clip_at ? &covered.clip : nullptr);
            draw_command(world, *sorted[i], screen_space);
        }
    clip_to(nullptr);
    if (overlay)
        for (const DrawCommand* c : overlay->sorted()) draw_command(world, *c, screen_space);
    SDL_RenderSetLogicalSize(r_, sw, sh);
}

void Renderer::clip_to(const SDL_Rect* rect) {
    if (rect == clipping_) return;
    clipping_ = rect;
    SDL_RenderSetClipRect(r_, rect);
}

void Renderer::draw_world(const World& world, const Space& space, const std::vector<const DrawCommand*>& sorted,
                          const Covered& covered) {
    const Room& room = world.room();
    const std::size_t top = covered.top;
    // Whatever is drawn before sorted[i] shows only through the clip.
    auto clip_before = [&](std::size_t i) {
        clip_to(covered.clip_at != no_top && i <= covered.clip_at ? &covered.clip : nullptr);
    };
    clip_before(0);
    if (top == no_top) draw_background(world, space);
    // Tile layers go in among the commands by depth; at equal depths the tiles go first.
    std::vector<const TileLayer*> layers;
    for (const TileLayer& l : room.tile_layers)
        if (l.visible) layers.push_back(&l);
    std::stable_sort(layers.begin(), layers.end(), [](const TileLayer* a, const TileLayer* b) { return a->depth > b->depth; });
    std::size_t next = 0, last = 0;
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        const DrawCommand* c = sorted[i];
        if (c->layer != Layer::world) break;   // sorted: the world layer comes first
        const bool hidden = top != no_top && i < top;
        // A layer that comes just before the top command is under it too.
        clip_before(i);
        for (; next < layers.size() && layers[next]->depth >= c->depth; ++next)
            if (!hidden && (top == no_top || i > top)) draw_tile_layer(world, *layers[next], space);
        if (i == covered.clip_at) clip_to(nullptr);
        if (!hidden) draw_command(world, *c, space);
        last = i + 1;
    }
    clip_before(last);
    while (next < layers.size()) draw_tile_layer(world, *layers[next++], space);
}

void Renderer::draw_command(const World& world, const DrawCommand& c, const Space& space) {
    std::visit(
        [&](const auto& what) {
            using T = std::decay_t<decltype(what)>;
            if constexpr (std::is_same_v<T, DrawSprite>) draw_sprite(world, what, space);
            else if constexpr (std::is_same_v<T, DrawText>) draw_text(world, what, space);
            else if constexpr (std::is_same_v<T, DrawLine>) draw_line(what, space);
            else if constexpr (std::is_same_v<T, DrawRect>) draw_rect(what, space);
            else if constexpr (std::is_same_v<T, DrawRoundRect>) draw_round_rect(what, space);
            else if constexpr (std::is_same_v<T, DrawCircle>) draw_circle(what, space);
            else if constexpr (std::is_same_v<T, DrawEffect>) draw_effect(what, space);
            else if constexpr (std::is_same_v<T, DrawParticle>) draw_particle(what, space);
        },
        c.what);
}

void Renderer::draw_background(const World& world, const Space& space) {
    const BackgroundLayer& bg = world.room().background;
    if (!bg.visible || bg.picture < 0 || !visible(bg.alpha)) return;
    const Picture* pic = sprite_frame(world, bg.picture, 0);
    if (!pic) return;
    const SpriteInfo& info = *world.sprites().get(bg.picture);
    const double w = info.width, h = info.height;
    if (!bg.tiled) {
        place(*pic, w, h, bg.x, bg.y, 0, 0, 1, 1, 0, bg.blend, bg.alpha, false, space);
        return;
    }
    // Enough copies to cover the view, lined up on the scrolled offset.
    const View& v = world.room().view;
    const double x0 = bg.x + std::floor((v.x - bg.x) / w) * w, y0 = bg.y + std::floor((v.y - bg.y) / h) * h;
    const int across = static_cast<int>(std::ceil((v.x + v.width - x0) / w)) + 1;
    const int down = static_cast<int>(std::ceil((v.y + v.height - y0) / h)) + 1;
    if (static_cast<long long>(across) * down > 20000) return;   // a speck of a picture: not worth the frame
    for (int j = 0; j < down; ++j)
        for (int i = 0; i < across; ++i)
            place(*pic, w, h, x0 + i * w, y0 + j * h, 0, 0, 1, 1, 0, bg.blend, bg.alpha, false, space);
}

void Renderer::draw_tile_layer(const World& world, const TileLayer& layer, const Space& space) {
    for (const Tile& t : layer.tiles) {
        const SpriteInfo* info = world.sprites().get(t.sprite);
        if (!info) continue;
        if (const Picture* pic = sprite_frame(world, t.sprite, frame_to_show(t.frame, info->frames)))
            place(*pic, info->width, info->height, t.x, t.y, -info->xorigin, -info->yorigin, t.xscale, t.yscale, t.angle,
                  layer.blend, 1, false, space);
    }
}

struct Renderer::Placed {
    SDL_FRect dst;
    int flip;
    bool turned;
};

bool Renderer::placement(const Picture& pic, double w, double h, double px, double py, double lx, double ly,
                         double xscale, double yscale, double angle, const Space& space, Placed& out) {
    if (xscale == 0 || yscale == 0 || !std::isfinite(xscale) || !std::isfinite(yscale)) return false;
    if (!std::isfinite(angle)) angle = 0;
    const bool turned = std::fmod(angle, 360) != 0;
    // The picture's centre, scaled and turned about the pivot; SDL then turns the
    // picture about that centre, which is the same turn about the pivot.
    const double cx = (lx + w / 2) * xscale, cy = (ly + h / 2) * yscale;
    const double a = angle * pi / 180;
    const double ca = turned ? std::cos(a) : 1, sa = turned ? std::sin(a) : 0;
    const double rx = cx * ca + cy * sa, ry = -cx * sa + cy * ca;
    double dw = w * std::fabs(xscale) * space.kx, dh = h * std::fabs(yscale) * space.ky;
    // Painted for this very scale and shown at its own size: the copy is pixel for pixel.
    if (std::fabs(xscale) == 1 && std::fabs(yscale) == 1 && pic.scale == space.kx && pic.scale == space.ky)
        dw = pic.width, dh = pic.height;
    const double mx = space.x(px + rx), my = space.y(py + ry);
    // Wholly outside the target (a turned picture by its circumscribed circle): nothing to draw.
    if (space.width > 0 && space.height > 0) {
        const double ex = turned ? std::hypot(dw, dh) / 2 : dw / 2, ey = turned ? ex : dh / 2;
        if (mx + ex < 0 || mx - ex > space.width || my + ey < 0 || my - ey > space.height) return false;
    }
    out.dst = SDL_FRect{static_cast<float>(mx - dw / 2), static_cast<float>(my - dh / 2), static_cast<float>(dw),
                        static_cast<float>(dh)};
    out.flip = (xscale < 0 ? SDL_FLIP_HORIZONTAL : 0) | (yscale < 0 ? SDL_FLIP_VERTICAL : 0);
    out.turned = turned;
    return true;
}

void Renderer::place(const Picture& pic, double w, double h, double px, double py, double lx, double ly,
                     double xscale, double yscale, double angle, Colour blend, double alpha, bool additive,
                     const Space& space, const Cover* cover) {
    Placed at;
    if (!pic.texture || !visible(alpha) ||
        !placement(pic, w, h, px, py, lx, ly, xscale, yscale, angle, space, at))
        return;
    if (!std::isfinite(angle)) angle = 0;
    const SDL_FRect& dst = at.dst;
    const int flip = at.flip;
    const bool turned = at.turned;
    const SDL_Color c = sdl_colour(blend, alpha);
    if (cover && !turned && !additive) {
        fill_cover(*cover, dst, flip, c);
        return;
    }
    SDL_SetTextureColorMod(pic.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(pic.texture, c.a);
    // An opaque picture laid down square covers what is behind it: copied, not blended.
    const SDL_BlendMode mode = additive                                ? SDL_BLENDMODE_ADD
                               : pic.opaque && c.a == 255 && !turned ? SDL_BLENDMODE_NONE
                                                                       : SDL_BLENDMODE_BLEND;
    SDL_SetTextureBlendMode(pic.texture, mode);
    SDL_RenderCopyExF(r_, pic.texture, nullptr, &dst, -angle, nullptr, static_cast<SDL_RendererFlip>(flip));
}

// ---- commands ----

void Renderer::draw_sprite(const World& world, const DrawSprite& s, const Space& space) {
    const SpriteInfo* info = world.sprites().get(s.sprite);
    if (!info) return;
    const int frame = frame_to_show(s.frame, info->frames);
    const Picture* pic = sprite_frame(world, s.sprite, frame);
    if (!pic) return;
    place(*pic, info->width, info->height, s.x, s.y, -info->xorigin, -info->yorigin, s.xscale, s.yscale, s.angle,
          s.blend, s.alpha, false, space, sprite_cover(world, s, space));
}

const Renderer::Cover* Renderer::sprite_cover(const World& world, const DrawSprite& s, const Space& space) {
    const SpriteInfo* info = world.sprites().get(s.sprite);
    if (!info) return nullptr;
    // A picture blown up over a quarter of the screen or more goes in as its pieces.
    const double area = info->width * std::fabs(s.xscale) * space.kx * info->height * std::fabs(s.yscale) * space.ky;
    if (!(space.width > 0 && space.height > 0 && area * 4 >= space.width * space.height && std::isfinite(area) &&
          (std::fabs(s.xscale) != 1 || std::fabs(s.yscale) != 1)))
        return nullptr;
    const Cover& c = cover_frame(world, s.sprite, frame_to_show(s.frame, info->frames));
    return c.usable ? &c : nullptr;
}

bool Renderer::covers_space(const World& world, const DrawCommand& c, const Space& space, SDL_Rect& through) {
    const auto* s = std::get_if<DrawSprite>(&c.what);
    if (!s || !visible(s->alpha) || sdl_colour(s->blend, s->alpha).a != 255) return false;
    const Cover* cover = sprite_cover(world, *s, space);
    if (!cover) return false;
    const SpriteInfo& info = *world.sprites().get(s->sprite);
    const Picture* pic = sprite_frame(world, s->sprite, frame_to_show(s->frame, info.frames));
    Placed at;
    if (!pic || !pic->texture ||
        !placement(*pic, info.width, info.height, s->x, s->y, -info.xorigin, -info.yorigin, s->xscale, s->yscale,
                   s->angle, space, at) ||
        at.turned)
        return false;
    const SDL_Rect whole = cover_rect(cover->width, cover->height, at.dst, 0, 0, cover->width, cover->height);
    if (!(whole.x <= 0 && whole.y <= 0 && whole.x + whole.w >= space.width && whole.y + whole.h >= space.height))
        return false;
    // The box of pixels that let something through, mirrored as fill_cover mirrors the pieces.
    const bool h = at.flip & SDL_FLIP_HORIZONTAL, v = at.flip & SDL_FLIP_VERTICAL;
    const int x0 = h ? cover->width - cover->clear_x1 : cover->clear_x0, x1 = h ? cover->width - cover->clear_x0 : cover->clear_x1;
    const int y0 = v ? cover->height - cover->clear_y1 : cover->clear_y0, y1 = v ? cover->height - cover->clear_y0 : cover->clear_y1;
    through = x1 > x0 && y1 > y0 ? cover_rect(cover->width, cover->height, at.dst, x0, y0, x1, y1) : SDL_Rect{0, 0, 0, 0};
    return true;
}

void Renderer::draw_text(const World& world, const DrawText& t, const Space& space) {
    const FontRegistry* fonts = world.fonts();
    const Font* font = fonts ? fonts->get(t.font) : nullptr;
    if (!font || !font->is_loaded() || !visible(t.alpha)) return;
    const std::vector<std::u32string> lines = text_lines(t.text);
    const double lh = font->line_height();
    const double total = lh * static_cast<double>(lines.size());
    const double top = t.valign == VAlign::top ? 0 : (t.valign == VAlign::middle ? -total / 2 : -total);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::u32string& line = lines[i];
        const std::vector<double> pens = font->pen_positions(line);
        const double width = pens.empty() ? 0 : pens.back();
        const double left = t.halign == HAlign::left ? 0 : (t.halign == HAlign::center ? -width / 2 : -width);
        const double baseline = top + static_cast<double>(i) * lh + font->ascent();
        for (std::size_t k = 0; k < line.size(); ++k) {
            const Glyph* g = glyph(*font, t.font, line[k]);
            if (!g || !g->texture) continue;
            const Picture pic{g->texture, g->metrics.width, g->metrics.height, 1, false};
            place(pic, g->metrics.width, g->metrics.height, t.x, t.y, left + pens[k] + g->metrics.bearing_x,
                  baseline - g->metrics.bearing_y, t.xscale, t.yscale, t.angle, t.colour, t.alpha, false, space);
        }
    }
}

void Renderer::quad_line(double x1, double y1, double x2, double y2, double width, Colour c, double alpha,
                         const Space& space) {
    const double ax = space.x(x1), ay = space.y(y1), bx = space.x(x2), by = space.y(y2);
    const double len = std::hypot(bx - ax, by - ay);
    if (!(len > 0) || !visible(alpha)) return;
    const double full = std::max(1.0, width * (space.kx + space.ky) / 2);
    if (full < 1.5) {
        // A hairline: triangles this thin lose pixels in some rasterisers, lines do not.
        set_draw_colour(r_, c, alpha);
        SDL_RenderDrawLineF(r_, static_cast<float>(ax), static_cast<float>(ay), static_cast<float>(bx),
                            static_cast<float>(by));
        return;
    }
    const double half = full / 2;
    const double nx = -(by - ay) / len * half, ny = (bx - ax) / len * half;
    const SDL_Color col = sdl_colour(c, alpha);
    auto vtx = [&](double x, double y) { return SDL_Vertex{{static_cast<float>(x), static_cast<float>(y)}, col, {0, 0}}; };
    const SDL_Vertex v[4] = {vtx(ax + nx, ay + ny), vtx(bx + nx, by + ny), vtx(bx - nx, by - ny), vtx(ax - nx, ay - ny)};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(r_, nullptr, v, 4, idx, 6);
}

void Renderer::fill_polygon(const std::vector<std::pair<double, double>>& pts, Colour c, double alpha,
                            const Space& space) {
    if (pts.size() < 3 || !visible(alpha)) return;
    const SDL_Color col = sdl_colour(c, alpha);
    std::vector<SDL_Vertex> v;
    v.reserve(pts.size());
    for (const auto& [x, y] : pts)
        v.push_back(SDL_Vertex{{static_cast<float>(space.x(x)), static_cast<float>(space.y(y))}, col, {0, 0}});
    std::vector<int> idx;
    idx.reserve((pts.size() - 2) * 3);
    for (int i = 1; i + 1 < static_cast<int>(pts.size()); ++i) idx.insert(idx.end(), {0, i, i + 1});
    SDL_RenderGeometry(r_, nullptr, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
}

void Renderer::stroke_polygon(const std::vector<std::pair<double, double>>& pts, double width, Colour c, double alpha,
                              const Space& space) {
    if (pts.size() >= 2 && width * (space.kx + space.ky) / 2 < 1.5 && visible(alpha)) {
        // One connected hairline, so the joins are not drawn twice.
        std::vector<SDL_FPoint> line;
        line.reserve(pts.size() + 1);
        for (const auto& [x, y] : pts) line.push_back({static_cast<float>(space.x(x)), static_cast<float>(space.y(y))});
        line.push_back(line.front());
        set_draw_colour(r_, c, alpha);
        SDL_RenderDrawLinesF(r_, line.data(), static_cast<int>(line.size()));
        return;
    }
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const auto& a = pts[i];
        const auto& b = pts[(i + 1) % pts.size()];
        quad_line(a.first, a.second, b.first, b.second, width, c, alpha, space);
    }
}

void Renderer::draw_line(const DrawLine& l, const Space& space) {
    quad_line(l.x1, l.y1, l.x2, l.y2, l.width, l.colour, l.alpha, space);
}

void Renderer::draw_rect(const DrawRect& r, const Space& space) {
    if (!visible(r.alpha)) return;
    const double x1 = space.x(std::min(r.x1, r.x2)), x2 = space.x(std::max(r.x1, r.x2));
    const double y1 = space.y(std::min(r.y1, r.y2)), y2 = space.y(std::max(r.y1, r.y2));
    set_draw_colour(r_, r.colour, r.alpha);
    auto fill = [&](double a, double b, double c, double d) {
        const SDL_FRect f{static_cast<float>(a), static_cast<float>(b), static_cast<float>(c - a), static_cast<float>(d - b)};
        SDL_RenderFillRectF(r_, &f);
    };
    if (!r.outline) return fill(x1, y1, x2, y2);
    // A one-pixel frame just inside the rectangle, its sides not overlapping at the
    // corners (they would show darker with a part-transparent colour).
    const double t = std::min({1.0, (x2 - x1) / 2, (y2 - y1) / 2});
    if (t <= 0) return;
    fill(x1, y1, x2, y1 + t);
    fill(x1, y2 - t, x2, y2);
    fill(x1, y1 + t, x1 + t, y2 - t);
    fill(x2 - t, y1 + t, x2, y2 - t);
}

// Outlines are one pixel wide and lie just inside the shape, as a rectangle's do.
void Renderer::draw_round_rect(const DrawRoundRect& r, const Space& space) {
    if (!r.outline) return fill_polygon(rounded_outline(r.x1, r.y1, r.x2, r.y2, r.radius), r.colour, r.alpha, space);
    const double in = 0.5;
    stroke_polygon(rounded_outline(std::min(r.x1, r.x2) + in, std::min(r.y1, r.y2) + in, std::max(r.x1, r.x2) - in,
                                   std::max(r.y1, r.y2) - in, r.radius - in),
                   1, r.colour, r.alpha, space);
}

void Renderer::draw_circle(const DrawCircle& c, const Space& space) {
    if (!(c.r > 0) || !std::isfinite(c.r)) return;
    const int segments = std::clamp(static_cast<int>(c.r * (space.kx + space.ky) * 0.5), 16, 180);
    if (c.outline)
        stroke_polygon(circle_outline(c.x, c.y, std::max(0.5, c.r - 0.5), segments), 1, c.colour, c.alpha, space);
    else
        fill_polygon(circle_outline(c.x, c.y, c.r, segments), c.colour, c.alpha, space);
}

void Renderer::draw_effect(const DrawEffect& e, const Space& space) {
    static constexpr double radius[3] = {24, 48, 96};
    const double big = radius[std::clamp(e.size, 0, 2)];
    const double age = std::clamp(e.age, 0.0, 1.0);
    const double fade = 1 - age;
    if (e.kind == DrawEffect::ring) {
        // Grows fast at first and slows, thinning as it fades.
        const double grown = 1 - fade * fade;
        const double r = big * (0.15 + 0.85 * grown);
        const int segments = std::clamp(static_cast<int>(r * 0.8), 16, 120);
        stroke_polygon(circle_outline(e.x, e.y, r, segments), std::max(1.5, big * 0.14 * fade), e.colour, fade, space);
        return;
    }
    // A firework: sparks thrown out in a circle, slowing and shortening as they fade,
    // with a flash at the centre at first.
    constexpr int sparks = 14;
    const double reach = big * 1.3 * (1 - fade * fade);
    const double length = big * 0.35 * fade + 2;
    for (int i = 0; i < sparks; ++i) {
        const double a = 2 * pi * i / sparks + 0.2;
        const double c = std::cos(a), s = std::sin(a);
        quad_line(e.x + c * std::max(0.0, reach - length), e.y + s * std::max(0.0, reach - length), e.x + c * reach,
                  e.y + s * reach, std::max(1.5, big * 0.06), e.colour, fade, space);
    }
    if (age < 0.25) fill_polygon(circle_outline(e.x, e.y, big * 0.25 * (1 - age * 4), 24), c_white, 1 - age * 4, space);
}

void Renderer::draw_particle(const DrawParticle& p, const Space& space) {
    const double s = particle_image_size;
    const Picture pic{particle_texture(p.shape), static_cast<int>(s), static_cast<int>(s), 1, false};
    place(pic, s, s, p.x, p.y, -s / 2, -s / 2, p.size, p.size, p.angle, p.colour, p.alpha, p.additive, space);
}

}  // namespace ritmo
