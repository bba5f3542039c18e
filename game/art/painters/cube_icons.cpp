// The cube's icons: a frame for every cube choice, each its own pair of colours and face,
// and the five animated special cubes.
#include <algorithm>
#include <cmath>

#include "game/art/painters/named.h"

namespace ritmo::paint {

namespace {

const Rgba outline = rgba(12, 12, 20);

// The shell every cube shares: a dark rim and a face lit from the top.
void shell(Frame& f, Rgba top, Rgba bottom) {
    const double s = std::min(f.w, f.h), rim = std::max(1.5, s * 0.07), r = s * 0.08;
    f.c.round_rect(0, 0, f.w, f.h, r, outline);
    f.c.round_rect_gradient(rim, rim, f.w - rim, f.h - rim, r * 0.6, top, bottom);
}

// Ten faces drawn in the inner square (x0, y0) to (x1, y1).
void face(Frame& f, int which, double x0, double y0, double x1, double y1, Rgba col, Rgba back) {
    Canvas& c = f.c;
    const double w = x1 - x0, h = y1 - y0, cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    const double t = std::max(1.0, std::min(w, h) * 0.11);
    switch (which) {
        case 0:   // two eyes and a mouth
            c.rect(x0 + w * 0.15, y0 + h * 0.2, x0 + w * 0.4, y0 + h * 0.45, col);
            c.rect(x0 + w * 0.6, y0 + h * 0.2, x0 + w * 0.85, y0 + h * 0.45, col);
            c.rect(x0 + w * 0.2, y0 + h * 0.65, x0 + w * 0.8, y0 + h * 0.8, col);
            break;
        case 1:   // a frame within the frame
            c.rect(x0 + w * 0.2, y0 + h * 0.2, x1 - w * 0.2, y1 - h * 0.2, col);
            c.rect(x0 + w * 0.36, y0 + h * 0.36, x1 - w * 0.36, y1 - h * 0.36, back);
            break;
        case 2:   // a diamond
            c.polygon({{cx, y0 + h * 0.1}, {x1 - w * 0.1, cy}, {cx, y1 - h * 0.1}, {x0 + w * 0.1, cy}}, col);
            break;
        case 3:   // a plus
            c.rect(cx - t, y0 + h * 0.15, cx + t, y1 - h * 0.15, col);
            c.rect(x0 + w * 0.15, cy - t, x1 - w * 0.15, cy + t, col);
            break;
        case 4:   // a saltire
            c.line(x0 + w * 0.18, y0 + h * 0.18, x1 - w * 0.18, y1 - h * 0.18, t * 1.5, col);
            c.line(x1 - w * 0.18, y0 + h * 0.18, x0 + w * 0.18, y1 - h * 0.18, t * 1.5, col);
            break;
        case 5:   // four dots
            for (double fx : {0.28, 0.72})
                for (double fy : {0.28, 0.72}) c.circle(x0 + w * fx, y0 + h * fy, std::min(w, h) * 0.13, col);
            break;
        case 6:   // a ring with a pupil
            c.ring(cx, cy, std::min(w, h) * 0.3, t, col);
            c.circle(cx, cy, std::min(w, h) * 0.1, col);
            break;
        case 7:   // a chevron
            c.line(x0 + w * 0.15, y0 + h * 0.3, cx, y0 + h * 0.62, t * 1.5, col);
            c.line(cx, y0 + h * 0.62, x1 - w * 0.15, y0 + h * 0.3, t * 1.5, col);
            break;
        case 8:   // three bars
            for (int k = 0; k < 3; ++k) {
                const double yy = y0 + h * (0.22 + 0.28 * k);
                c.rect(x0 + w * 0.15, yy - t * 0.7, x1 - w * 0.15, yy + t * 0.7, col);
            }
            break;
        default:   // a triangle
            c.polygon({{cx, y0 + h * 0.12}, {x1 - w * 0.12, y1 - h * 0.15}, {x0 + w * 0.12, y1 - h * 0.15}}, col);
            break;
    }
}

void inner_box(const Frame& f, double& x0, double& y0, double& x1, double& y1) {
    const double in = std::min(f.w, f.h) * 0.2;
    x0 = in, y0 = in, x1 = f.w - in, y1 = f.h - in;
}

}  // namespace

// Choice k (1 to 150) is colour scheme (k - 1) / 10 of fifteen and face (k - 1) % 10, so
// no two choices share both. Frame 0 belongs to no choice: a plain grey cube.
void cube_icons(Frame& f) {
    double x0, y0, x1, y1;
    inner_box(f, x0, y0, x1, y1);
    if (f.frame == 0) {
        shell(f, rgba(170, 170, 180), rgba(110, 110, 120));
        f.c.circle(f.w / 2, f.h / 2, std::min(f.w, f.h) * 0.12, rgba(60, 60, 70));
        return;
    }
    const int k = f.frame - 1;
    const int scheme = (k / 10) % 15, which = k % 10;
    // Schemes step round the wheel by 7 of 15 parts, so neighbours stand far apart; odd
    // schemes are darker, so that they differ in brightness as well as hue.
    const double hue = (scheme * 7 % 15) / 15.0;
    const double val = scheme % 2 ? 0.72 : 0.98;
    const Rgba main = hsv(hue, 0.8, val), detail = hsv(hue + 0.5, 0.65, 1.0);
    shell(f, shade(main, 0.25), main);
    face(f, which, x0, y0, x1, y1, detail, main);
}

// 1: the colours run round the wheel, one turn over the animation.
void special_cube_1(Frame& f) {
    const double p = static_cast<double>(f.frame) / std::max(1, f.frames);
    const Rgba main = hsv(p, 0.85, 1.0);
    shell(f, shade(main, 0.3), main);
    double x0, y0, x1, y1;
    inner_box(f, x0, y0, x1, y1);
    face(f, 0, x0, y0, x1, y1, hsv(p + 0.5, 0.9, 0.35), main);
}

// 2: a square turns inside a dark cube.
void special_cube_2(Frame& f) {
    shell(f, rgba(70, 70, 90), rgba(24, 24, 36));
    const double a = 2 * pi * f.frame / std::max(1, f.frames) / 4;   // a quarter turn brings it back
    const double cx = f.w / 2, cy = f.h / 2, r = std::min(f.w, f.h) * 0.3;
    std::vector<Point> sq;
    for (int i = 0; i < 4; ++i) sq.push_back({cx + r * std::cos(a + i * pi / 2), cy + r * std::sin(a + i * pi / 2)});
    f.c.polygon(sq, rgba(90, 230, 255));
    f.c.circle(cx, cy, r * 0.3, rgba(24, 24, 36));
}

// 3: a ring of light breathes out and back.
void special_cube_3(Frame& f) {
    shell(f, rgba(255, 180, 60), rgba(200, 90, 20));
    const double p = std::sin(pi * f.frame / std::max(1, f.frames));
    const double s = std::min(f.w, f.h);
    f.c.ring(f.w / 2, f.h / 2, s * (0.12 + 0.22 * p), std::max(1.5, s * 0.06), rgba(255, 250, 210));
    f.c.circle(f.w / 2, f.h / 2, s * 0.08, rgba(255, 255, 255));
}

// 4: an eye that looks round the cube; its frames are also the poses it holds while
// rising or dashing, so each frame stands on its own.
void special_cube_4(Frame& f) {
    shell(f, rgba(120, 255, 140), rgba(30, 150, 60));
    const double a = 2 * pi * f.frame / std::max(1, f.frames) * 3;
    const double s = std::min(f.w, f.h), cx = f.w / 2, cy = f.h / 2;
    f.c.circle(cx, cy, s * 0.27, rgba(255, 255, 255));
    const double lean = 0.1 + 0.05 * std::sin(f.frame * 0.37);
    f.c.circle(cx + std::cos(a) * s * lean, cy + std::sin(a) * s * lean, s * 0.1, rgba(10, 30, 15));
    const double lid = 0.5 + 0.5 * std::cos(f.frame * 0.11);
    f.c.rect(cx - s * 0.28, cy - s * 0.28, cx + s * 0.28, cy - s * 0.28 + s * 0.2 * lid, rgba(30, 150, 60));
}

// 5: diagonal stripes slide across.
void special_cube_5(Frame& f) {
    shell(f, rgba(255, 90, 200), rgba(150, 20, 120));
    const double s = std::min(f.w, f.h), rim = s * 0.16;
    const double period = s / 3, shift = period * f.frame / std::max(1, f.frames);
    for (double x = -s + shift; x < f.w + s; x += period) {
        const double xa = std::clamp(x, rim, f.w - rim), xb = std::clamp(x + s * 0.5, rim, f.w - rim);
        if (xb - xa < 1) continue;
        f.c.line(xa, f.h - rim, xb, f.h - rim - (xb - xa), std::max(1.5, s * 0.07), rgba(255, 230, 250));
    }
}

// A death: shards fly out and fade as the ring grows.
void death_burst(Frame& f) {
    const double p = static_cast<double>(f.frame + 1) / std::max(1, f.frames);
    const double s = std::min(f.w, f.h), cx = f.w / 2, cy = f.h / 2;
    const int a = static_cast<int>(255 * (1 - p * 0.45));
    f.c.ring(cx, cy, s * 0.45 * p, std::max(1.5, s * 0.05 * (1 - p) + 1), rgba(255, 255, 255, a));
    for (int k = 0; k < 8; ++k) {
        const double ang = k * pi / 4 + 0.3;
        const double d = s * 0.4 * p, r = s * 0.07 * (1 - p * 0.7);
        f.c.circle(cx + std::cos(ang) * d, cy + std::sin(ang) * d, r, rgba(255, 200, 80, a));
    }
}

}  // namespace ritmo::paint
