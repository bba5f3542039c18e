// The story's pictures: the clips' scenes, the title cards, the skip button, the clip
// tiles of the clips menu, the guide with its balloon and the clips button's plate.
// A scene shows the story's two characters, the cube and the guide, on the ground of
// the clip's place; each frame moves the clip on by one page.
#include <algorithm>
#include <cmath>
#include <string>

#include "game/art/painters/lettering.h"
#include "game/art/painters/named.h"

namespace ritmo::paint {

namespace {

// Each clip's place: its sky colour (a hue) and how dark it is.
struct Place {
    double hue, value;
};
constexpr Place places[] = {
    {0.58, 0.70},   // 1: the plain where the music stopped
    {0.75, 0.30},   // 2: the dark vault
    {0.66, 0.22},   // 3: among the stars
    {0.08, 0.75},   // 4: the classic halls
    {0.33, 0.60},   // 5: the map's forests
    {0.12, 0.90},   // 6: the party at the end
};

void cube_hero(Canvas& c, double x, double y, double s, double hue) {
    c.round_rect(x - s / 2, y - s, x + s / 2, y, s * 0.12, rgba(12, 12, 20));
    c.round_rect_gradient(x - s / 2 + 4, y - s + 4, x + s / 2 - 4, y - 4, s * 0.1, hsv(hue, 0.6, 1.0),
                          hsv(hue, 0.8, 0.6));
    c.rect(x - s * 0.26, y - s * 0.7, x - s * 0.1, y - s * 0.52, rgba(20, 20, 30));
    c.rect(x + s * 0.1, y - s * 0.7, x + s * 0.26, y - s * 0.52, rgba(20, 20, 30));
    c.rect(x - s * 0.22, y - s * 0.34, x + s * 0.22, y - s * 0.26, rgba(20, 20, 30));
}

// The guide: a round figure with a pointed hat and big eyes.
void guide_figure(Canvas& c, double x, double y, double s) {
    c.ellipse(x, y - s * 0.45, s * 0.42, s * 0.45, rgba(12, 12, 20));
    c.ellipse(x, y - s * 0.45, s * 0.37, s * 0.4, rgba(250, 150, 190));
    c.polygon({{x - s * 0.36, y - s * 0.75}, {x + s * 0.36, y - s * 0.75}, {x + s * 0.05, y - s * 1.35}},
              rgba(120, 70, 200));
    for (double side : {-1.0, 1.0}) {
        c.circle(x + side * s * 0.14, y - s * 0.5, s * 0.1, rgba(255, 255, 255));
        c.circle(x + side * s * 0.14, y - s * 0.48, s * 0.05, rgba(20, 20, 30));
    }
}

void scene(Frame& f, int clip) {
    const Place p = places[clip - 1];
    const int n = f.frame;
    f.c.round_rect(0, 0, f.w, f.h, f.h * 0.04, rgba(240, 200, 80));
    f.c.round_rect_gradient(8, 8, f.w - 8, f.h - 8, f.h * 0.035, hsv(p.hue, 0.5, p.value),
                            hsv(p.hue, 0.7, p.value * 0.35));
    for (int i = 0; i < 30; ++i) {
        const double x = 20 + std::fmod(i * 89.0 + clip * 41.0 + n * 7.0, f.w - 40);
        const double y = 16 + std::fmod(i * 53.0 + clip * 17.0, f.h * 0.5);
        f.c.circle(x, y, 1 + (i % 3), with_alpha(rgba(255, 255, 255), p.value < 0.5 ? 170 : 60));
    }
    const double ground = f.h * 0.8;
    f.c.rect(8, ground, f.w - 8, f.h - 8, hsv(p.hue, 0.6, p.value * 0.25));
    f.c.rect(8, ground, f.w - 8, ground + 5, hsv(p.hue, 0.3, 0.95));
    // The course: spikes and blocks that change with the page.
    const double block = f.h * 0.1;
    for (int i = 0; i < 10; ++i) {
        const double x = f.w * 0.05 + i * f.w * 0.095;
        if ((i + n + clip) % 4 == 0)
            f.c.polygon({{x, ground}, {x + block / 2, ground - block}, {x + block, ground}}, rgba(230, 230, 240));
        else if ((i * (n + 1) + clip) % 5 == 1)
            f.c.rect(x, ground - block, x + block, ground, hsv(p.hue, 0.4, 0.8));
    }
    // The vault or the music, by the clip: a door on the vault clips, notes on the others.
    if (clip >= 2 && clip <= 5) {
        const double dx = f.w * 0.8, open = std::min(1.0, n / 4.0);
        f.c.round_rect(dx - 90, ground - 240, dx + 90, ground, 20, rgba(12, 12, 20));
        f.c.round_rect(dx - 80, ground - 230, dx + 80, ground, 16, rgba(90, 90, 110));
        f.c.rect(dx - 70 + 140 * open * 0.5, ground - 220, dx + 70 - 140 * open * 0.5, ground, rgba(40, 40, 56));
        f.c.circle(dx, ground - 120, 18, rgba(240, 200, 80));
    } else {
        for (int i = 0; i < 3 + n; ++i) {
            const double x = f.w * (0.62 + 0.06 * (i % 5)), y = f.h * (0.25 + 0.07 * (i % 3));
            f.c.circle(x, y, 12, rgba(255, 240, 160));
            f.c.line(x + 11, y, x + 11, y - 44, 4, rgba(255, 240, 160));
        }
    }
    // The two of them, the cube walking on from page to page.
    const double hero_x = f.w * (0.18 + 0.05 * n);
    cube_hero(f.c, hero_x, ground, f.h * 0.22, std::fmod(0.02 + clip * 0.15, 1.0));
    guide_figure(f.c, hero_x - f.h * 0.3, ground, f.h * 0.24);
    // The page's scene number, small in the corner.
    lettering(f.c, std::to_string(clip) + "." + std::to_string(n + 1), f.w - 60, 40, 28, 90,
              with_alpha(rgba(255, 255, 255), 150));
}

void title_card(Frame& f, bool spanish) {
    static const char* const es[] = {"", "El pulso perdido", "La bóveda oscura", "Entre estrellas",
                                     "La sala clásica", "El mapa del mundo", "El gran final"};
    static const char* const en[] = {"", "The lost beat", "The dark vault", "Among the stars",
                                     "The classic hall", "The world map", "The grand finale"};
    const int k = std::clamp(f.frame, 0, 6);
    f.c.round_rect(0, 0, f.w, f.h, f.h * 0.12, rgba(240, 200, 80));
    f.c.round_rect_gradient(10, 10, f.w - 10, f.h - 10, f.h * 0.11, rgba(60, 40, 110), rgba(16, 12, 36));
    if (k == 0) return;
    const std::string chapter = (spanish ? "Capítulo " : "Chapter ") + std::to_string(k);
    lettering(f.c, chapter, f.w / 2, f.h * 0.32, f.h * 0.16, f.w * 0.8, rgba(240, 200, 80), Face::bold, 3);
    lettering(f.c, spanish ? es[k] : en[k], f.w / 2, f.h * 0.62, f.h * 0.2, f.w * 0.9, rgba(255, 255, 255),
              Face::bold, 4);
}

}  // namespace

void story_clip_1(Frame& f) { scene(f, 1); }
void story_clip_2(Frame& f) { scene(f, 2); }
void story_clip_3(Frame& f) { scene(f, 3); }
void story_clip_4(Frame& f) { scene(f, 4); }
void story_clip_5(Frame& f) { scene(f, 5); }
void story_clip_6(Frame& f) { scene(f, 6); }
void story_title_es(Frame& f) { title_card(f, true); }
void story_title_en(Frame& f) { title_card(f, false); }

void story_skip(Frame& f) {
    const double r = f.h * 0.3;
    f.c.round_rect(0, 0, f.w, f.h, r, rgba(12, 12, 20));
    f.c.round_rect_gradient(5, 5, f.w - 5, f.h - 5, r - 5, rgba(90, 90, 120), rgba(40, 40, 60));
    const double ax = f.w * 0.82, ay = f.h / 2, s = f.h * 0.2;
    f.c.polygon({{ax - s * 2, ay - s}, {ax - s, ay}, {ax - s * 2, ay + s}}, rgba(255, 255, 255));
    f.c.polygon({{ax - s, ay - s}, {ax, ay}, {ax - s, ay + s}}, rgba(255, 255, 255));
    lettering(f.c, f.frame == 0 ? "Saltar" : "Skip", f.w * 0.4, ay, f.h * 0.42, f.w * 0.55, rgba(255, 255, 255));
}

// Frame 2k - 2 clip k locked (a dark tile with a lock), 2k - 1 seen (its first scene).
void story_clip_tiles(Frame& f) {
    const int clip = f.frame / 2 + 1;
    const bool seen = f.frame % 2 == 1;
    const Place p = places[std::clamp(clip, 1, 6) - 1];
    const double r = f.h * 0.08;
    f.c.round_rect(0, 0, f.w, f.h, r, seen ? rgba(240, 200, 80) : rgba(70, 70, 90));
    if (seen) {
        f.c.round_rect_gradient(8, 8, f.w - 8, f.h - 8, r, hsv(p.hue, 0.5, p.value), hsv(p.hue, 0.7, p.value * 0.35));
        const double ground = f.h * 0.78;
        f.c.rect(8, ground, f.w - 8, f.h - 8, hsv(p.hue, 0.6, p.value * 0.25));
        cube_hero(f.c, f.w * 0.3, ground, f.h * 0.28, std::fmod(0.02 + clip * 0.15, 1.0));
        guide_figure(f.c, f.w * 0.15, ground, f.h * 0.3);
    } else {
        f.c.round_rect_gradient(8, 8, f.w - 8, f.h - 8, r, rgba(40, 40, 56), rgba(20, 20, 30));
        const double cx = f.w / 2, cy = f.h * 0.5;
        f.c.ring(cx, cy - f.h * 0.1, f.h * 0.12, f.h * 0.04, rgba(150, 150, 170));
        f.c.round_rect(cx - f.h * 0.17, cy - f.h * 0.08, cx + f.h * 0.17, cy + f.h * 0.2, 10, rgba(150, 150, 170));
    }
    lettering(f.c, std::to_string(clip), f.w - f.h * 0.14, f.h * 0.16, f.h * 0.18, f.h * 0.2, rgba(255, 255, 255),
              Face::bold, 2);
}

// A balloon with its tail at the lower right, pointing down to the guide.
void story_balloon(Frame& f) {
    f.c.round_rect(0, 0, f.w, f.h * 0.78, f.h * 0.3, rgba(12, 12, 20));
    f.c.round_rect(8, 8, f.w - 8, f.h * 0.78 - 8, f.h * 0.27, rgba(255, 255, 255));
    f.c.polygon({{f.w * 0.9, f.h}, {f.w * 0.66, f.h * 0.7}, {f.w * 0.82, f.h * 0.7}}, rgba(255, 255, 255));
}

void story_guide(Frame& f) { guide_figure(f.c, f.w / 2, f.h, f.h * 0.7); }

void story_clips_plate(Frame& f) {
    const double r = std::min(f.w, f.h) * 0.22;
    f.c.round_rect(0, 0, f.w, f.h, r, rgba(12, 12, 20));
    f.c.round_rect_gradient(6, 6, f.w - 6, f.h - 6, r - 6, rgba(250, 150, 190), rgba(150, 50, 110));
    // A strip of film along the bottom.
    for (int i = 0; i < 7; ++i)
        f.c.rect(f.w * 0.12 + i * f.w * 0.11, f.h * 0.8, f.w * 0.12 + i * f.w * 0.11 + f.w * 0.06, f.h * 0.88,
                 with_alpha(rgba(255, 255, 255), 120));
}

}  // namespace ritmo::paint
