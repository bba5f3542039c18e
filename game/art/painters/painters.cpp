/*
 * Paints one frame of a sprite onto a canvas. paint_sprite_frame clears the canvas, wraps the
 * frame number and looks the sprite's painter up in a table built from painters.def. A painter
 * with a function of its own gets a Frame and does the rest itself; otherwise the sprite's hue,
 * saturation and value are turned into a small palette, packed with the sizes into a Job, and
 * handed to the function for its look. The looks measure in shares of the canvas and in outline
 * widths, so one look serves sprites of many sizes, and they paint back to front, later shapes
 * covering earlier ones.
 */
#include "game/art/painters/painters.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "game/art/painters/named.h"
#include "game/visuals/ground.h"

namespace ritmo {

using namespace paint;

namespace {

// Hue step between icon frames, as a share of the colour wheel. Frames 0 to 3 land at 0, 0.618,
// 0.236 and 0.854 of a turn past the row's hue, so even a long strip keeps spreading out instead
// of cycling through a few colours.
constexpr double golden = 0.61803398875;

// FNV-1a in 32 bits, relying on unsigned wraparound. The same text gives the same number on every
// run and platform, which std::hash does not promise; background needs that to paint the same
// squares each time.
std::uint32_t text_hash(std::string_view text) {
    std::uint32_t h = 2166136261u;
    // Read as unsigned char so bytes above 127 are not sign-extended into the upper bits.
    for (unsigned char c : text) h = (h ^ c) * 16777619u;
    return h;
}

// What one painting call knows.
struct Job {
    // Borrowed, not owned: the job lives only for the duration of one paint call.
    Canvas& c;
    double w, h, s;   // size and its smaller side
    // One sixteenth of the smaller side but at least 1, so a 64 pixel sprite gets 4 and a 10 pixel
    // one still has a visible border. Insets are multiples of it.
    double line;      // outline width
    int frame, frames;
    int mark;   // the row's choice of mark, for the badge
    // light, dark and detail are derived from main in paint_sprite_frame; hazards replace two of
    // the four.
    Rgba main, light, dark, detail;
};

const Rgba outline = rgba(16, 16, 24);

// ---- icon faces ----

void face_pattern(Job& j, double x0, double y0, double x1, double y1, int pattern, Rgba col) {
    Canvas& c = j.c;
    const double w = x1 - x0, h = y1 - y0, cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    const double t = std::max(1.0, std::min(w, h) * 0.12);
    // Ten patterns, so number 12 draws the same face as 2. The number must not be negative: its
    // remainder would match no case and the face would stay blank.
    switch (pattern % 10) {
        case 0:   // eyes and a mouth
            c.rect(x0 + w * 0.18, y0 + h * 0.22, x0 + w * 0.4, y0 + h * 0.46, col);
            c.rect(x0 + w * 0.6, y0 + h * 0.22, x0 + w * 0.82, y0 + h * 0.46, col);
            c.rect(x0 + w * 0.2, y0 + h * 0.64, x0 + w * 0.8, y0 + h * 0.78, col);
            break;
        case 1:   // a square inside
            c.rect(x0 + w * 0.25, y0 + h * 0.25, x1 - w * 0.25, y1 - h * 0.25, col);
            // The middle is filled with the body colour again, which turns the square into a
            // frame; it matches only where the body behind is close to j.main.
            c.rect(x0 + w * 0.38, y0 + h * 0.38, x1 - w * 0.38, y1 - h * 0.38, j.main);
            break;
        case 2:   // a diamond
            c.polygon({{cx, y0 + h * 0.15}, {x1 - w * 0.15, cy}, {cx, y1 - h * 0.15}, {x0 + w * 0.15, cy}}, col);
            break;
        case 3:   // a cross
            c.rect(cx - t, y0 + h * 0.18, cx + t, y1 - h * 0.18, col);
            c.rect(x0 + w * 0.18, cy - t, x1 - w * 0.18, cy + t, col);
            break;
        case 4:   // stripes
            for (int k = 0; k < 3; ++k) {
                // Stripes start at 0.12, 0.37 and 0.62 of the width and lean 0.26 to the right, so
                // the last ends at 0.88 and both margins are equal.
                const double from = 0.12 + 0.25 * k;
                c.line(x0 + w * from, y1 - h * 0.12, x0 + w * (from + 0.26), y0 + h * 0.12, t, col);
            }
            break;
        case 5:   // four dots
            for (double fx : {0.3, 0.7})
                for (double fy : {0.3, 0.7}) c.circle(x0 + w * fx, y0 + h * fy, std::min(w, h) * 0.12, col);
            break;
        case 6:   // a ring
            c.ring(cx, cy, std::min(w, h) * 0.28, t, col);
            break;
        case 7:   // a chevron
            c.line(x0 + w * 0.2, y0 + h * 0.35, cx, y0 + h * 0.65, t * 1.4, col);
            c.line(cx, y0 + h * 0.65, x1 - w * 0.2, y0 + h * 0.35, t * 1.4, col);
            break;
        case 8:   // bars
            for (int k = 0; k < 3; ++k) {
                const double y = y0 + h * (0.25 + 0.25 * k);
                c.rect(x0 + w * 0.2, y - t * 0.6, x1 - w * 0.2, y + t * 0.6, col);
            }
            break;
        case 9:   // a triangle
            c.polygon({{cx, y0 + h * 0.2}, {x1 - w * 0.2, y1 - h * 0.22}, {x0 + w * 0.2, y1 - h * 0.22}}, col);
            break;
    }
}

void bordered_square(Job& j, double x0, double y0, double x1, double y1) {
    const double r = std::min(x1 - x0, y1 - y0) * 0.08;
    // The full shape goes down in the outline colour and the fill is inset by one line width; the
    // border is simply what the fill leaves uncovered.
    j.c.round_rect(x0, y0, x1, y1, r, outline);
    j.c.round_rect_gradient(x0 + j.line, y0 + j.line, x1 - j.line, y1 - j.line, r * 0.6, j.light, j.main);
}

void cube(Job& j) {
    bordered_square(j, 0, 0, j.w, j.h);
    // 2.5 line widths: one for the border and 1.5 of clear body before the face starts.
    const double in = j.line * 2.5;
    face_pattern(j, in, in, j.w - in, j.h - in, j.frame, j.detail);
}

void ship(Job& j) {
    // A wedge hull under a small cube cockpit.
    j.c.polygon({{0, j.h * 0.55}, {j.w, j.h * 0.7}, {j.w * 0.85, j.h}, {j.w * 0.05, j.h}}, outline);
    j.c.polygon({{j.line * 1.5, j.h * 0.58 + j.line}, {j.w - j.line * 2, j.h * 0.72},
                 {j.w * 0.84 - j.line, j.h - j.line}, {j.w * 0.06 + j.line, j.h - j.line}},
                j.main);
    // Limited by both sides so the cockpit fits: its base is at 0.58 of the height and it is at
    // most 0.55 tall, leaving its top at 0.03 or lower. Drawn after the hull, it covers the hull's
    // upper edge.
    const double cs = std::min(j.w * 0.45, j.h * 0.55);
    bordered_square(j, j.w * 0.22, j.h * 0.58 - cs, j.w * 0.22 + cs, j.h * 0.58);
    face_pattern(j, j.w * 0.22 + j.line * 2, j.h * 0.58 - cs + j.line * 2, j.w * 0.22 + cs - j.line * 2,
                 j.h * 0.58 - j.line * 2, j.frame, j.detail);
}

void ball(Job& j) {
    const double r = j.s / 2, cx = j.w / 2, cy = j.h / 2;
    j.c.circle(cx, cy, r, outline);
    j.c.circle_gradient(cx, cy - r * 0.1, r - j.line, j.light, j.main);
    j.c.ring(cx, cy, r * 0.62, j.line * 1.2, j.detail);
    for (int k = 0; k < 4; ++k) {
        // Four spokes a quarter turn apart, turned 0.3 radians further each frame so the ball
        // seems to roll. The face is drawn without this turn and stays upright.
        const double a = pi / 4 + k * pi / 2 + j.frame * 0.3;
        j.c.line(cx + std::cos(a) * r * 0.62, cy + std::sin(a) * r * 0.62, cx + std::cos(a) * (r - j.line),
                 cy + std::sin(a) * (r - j.line), j.line, j.detail);
    }
    face_pattern(j, cx - r * 0.4, cy - r * 0.4, cx + r * 0.4, cy + r * 0.4, j.frame, j.detail);
}

void ufo(Job& j) {
    const double cx = j.w / 2;
    // The dome reaches down to 0.75 of the height and the saucer starts at 0.52, so the dome has
    // to be painted first for the saucer to hide its lower part.
    j.c.ellipse(cx, j.h * 0.45, j.w * 0.28, j.h * 0.3, outline);
    j.c.ellipse(cx, j.h * 0.45, j.w * 0.28 - j.line, j.h * 0.3 - j.line, with_alpha(j.detail, 220));
    j.c.ellipse(cx, j.h * 0.72, j.w / 2, j.h * 0.2, outline);
    j.c.ellipse(cx, j.h * 0.72, j.w / 2 - j.line, j.h * 0.2 - j.line, j.main);
    for (int k = 0; k < 3; ++k) j.c.circle(j.w * (0.28 + 0.22 * k), j.h * 0.72, j.s * 0.06, j.light);
}

void wave(Job& j) {
    j.c.polygon({{0, 0}, {j.w, j.h / 2}, {0, j.h}, {j.w * 0.25, j.h / 2}}, outline);
    j.c.polygon({{j.line * 2, j.line * 2.5}, {j.w - j.line * 2.5, j.h / 2}, {j.line * 2, j.h - j.line * 2.5}}, j.main);
    j.c.polygon({{j.w * 0.3, j.h * 0.35}, {j.w * 0.62, j.h / 2}, {j.w * 0.3, j.h * 0.65}}, j.detail);
}

void robot(Job& j) {
    const double head = j.h * 0.62;
    bordered_square(j, j.w * 0.1, 0, j.w * 0.9, head);
    face_pattern(j, j.w * 0.1 + j.line * 2, j.line * 2, j.w * 0.9 - j.line * 2, head - j.line * 2, j.frame, j.detail);
    // Odd frames spread the feet from 0.25 and 0.75 of the width to 0.17 and 0.83; alternating
    // with even frames makes the step.
    const double stride = (j.frame % 2) ? 0.08 : 0;
    j.c.line(j.w * (0.3 - stride), head, j.w * (0.25 - stride), j.h - j.line, j.line * 2.5, outline);
    j.c.line(j.w * (0.7 + stride), head, j.w * (0.75 + stride), j.h - j.line, j.line * 2.5, outline);
}

void spider(Job& j) {
    const double cx = j.w / 2, cy = j.h * 0.42;
    for (int k = 0; k < 4; ++k) {
        // k 0 and 1 are the left legs, 2 and 3 the right; even ones end near the body, odd ones
        // further out. All start at the body's centre, where the ellipses painted next hide the
        // joint.
        const double side = k < 2 ? -1 : 1, spread = (k % 2) ? 0.45 : 0.3;
        j.c.line(cx, cy, cx + side * j.w * spread, j.h - j.line, j.line * 2, outline);
    }
    j.c.ellipse(cx, cy, j.w * 0.36, j.h * 0.36, outline);
    j.c.ellipse(cx, cy, j.w * 0.36 - j.line, j.h * 0.36 - j.line, j.main);
    face_pattern(j, cx - j.w * 0.22, cy - j.h * 0.22, cx + j.w * 0.22, cy + j.h * 0.22, j.frame, j.detail);
}

void swing(Job& j) {
    // A cube between two fins, one up and one down: it swings between floor and ceiling.
    j.c.polygon({{j.w * 0.5, j.h * 0.3}, {j.w, 0}, {j.w * 0.8, j.h * 0.45}}, outline);
    j.c.polygon({{j.w * 0.5, j.h * 0.7}, {j.w, j.h}, {j.w * 0.8, j.h * 0.55}}, outline);
    j.c.polygon({{0, j.h * 0.5}, {j.w * 0.2, j.h * 0.2}, {j.w * 0.2, j.h * 0.8}}, j.detail);
    // Painted after the fins and the tail so that it covers their inner ends.
    bordered_square(j, j.w * 0.18, j.h * 0.18, j.w * 0.82, j.h * 0.82);
    face_pattern(j, j.w * 0.18 + j.line * 2, j.h * 0.18 + j.line * 2, j.w * 0.82 - j.line * 2, j.h * 0.82 - j.line * 2,
                 j.frame, j.detail);
}

// ---- play pieces ----

void hazard(Job& j) {
    // A row of spikes when the sprite is wide, one spike otherwise.
    const int count = std::max(1, static_cast<int>(std::lround(j.w / std::max(1.0, j.h))));
    // The count is width over height, rounded, and at least 1; the width is then shared out evenly
    // so the row fills the sprite. At 80 by 32 the ratio 2.5 rounds to 3 spikes, each about 26.7
    // wide.
    const double each = j.w / count;
    for (int k = 0; k < count; ++k) {
        const double x0 = k * each, x1 = x0 + each, cx = (x0 + x1) / 2;
        // Three nested triangles: a rim in the sprite's own light colour, then the near-black body
        // and red core that paint_sprite_frame sets for hazards.
        j.c.polygon({{cx, 0}, {x1, j.h}, {x0, j.h}}, j.light);
        const double in = j.line * 1.6;
        j.c.polygon({{cx, in * 2.2}, {x1 - in * 1.2, j.h - in * 0.6}, {x0 + in * 1.2, j.h - in * 0.6}}, j.dark);
        j.c.polygon({{cx, j.h * 0.45}, {cx + each * 0.14, j.h * 0.8}, {cx - each * 0.14, j.h * 0.8}}, j.main);
    }
}

void saw(Job& j) {
    const double cx = j.w / 2, cy = j.h / 2, r = j.s / 2;
    const int teeth = 10;
    // Over all the frames the blade turns by exactly one tooth pitch, 36 degrees, so the step from
    // the last frame back to frame 0 is no larger than the others. With 4 frames the angles are 0,
    // 9, 18 and 27 degrees.
    const double turn = j.frame * pi / teeth / std::max(1, j.frames) * 2;
    for (int k = 0; k < teeth; ++k) {
        const double a = turn + k * 2 * pi / teeth;
        const double b = a + pi / teeth;
        // Root and tip share angle a and the second root is half a pitch on, which gives a raked
        // tooth and an equal gap. The roots lie at 0.7 of the radius, under the disc of 0.74
        // painted afterwards.
        j.c.polygon({{cx + std::cos(a) * r * 0.7, cy + std::sin(a) * r * 0.7}, {cx + std::cos(a) * r, cy + std::sin(a) * r},
                     {cx + std::cos(b) * r * 0.7, cy + std::sin(b) * r * 0.7}},
                    j.light);
    }
    j.c.circle(cx, cy, r * 0.74, outline);
    j.c.circle_gradient(cx, cy, r * 0.74 - j.line, j.main, j.dark);
    j.c.circle(cx, cy, r * 0.2, j.light);
}

void orb(Job& j) {
    const double cx = j.w / 2, cy = j.h / 2, r = j.s / 2;
    // The outer ring breathes over the frames.
    const double pulse = j.frames > 1 ? 0.06 * std::sin(2 * pi * j.frame / j.frames) : 0;
    // The pulse moves the ring between 0.80 and 0.92 of the radius, less a line width, so it stays
    // inside the canvas and clear of the core at 0.62.
    j.c.ring(cx, cy, r * (0.86 + pulse) - j.line, j.line * 1.6, with_alpha(j.light, 230));
    j.c.circle(cx, cy, r * 0.62, outline);
    j.c.circle_gradient(cx, cy - r * 0.08, r * 0.62 - j.line, j.light, j.main);
    j.c.circle(cx - r * 0.18, cy - r * 0.2, r * 0.12, with_alpha(rgba(255, 255, 255), 200));
}

void pad(Job& j) {
    const double cx = j.w / 2;
    // Centred on the bottom edge: the lower halves fall outside the canvas and only a dome shows,
    // 0.9 of the height tall.
    j.c.ellipse(cx, j.h, j.w / 2, j.h * 0.9, outline);
    j.c.ellipse(cx, j.h, j.w / 2 - j.line, j.h * 0.9 - j.line, j.main);
    j.c.ellipse(cx, j.h, j.w * 0.3, j.h * 0.45, j.light);
}

void portal(Job& j) {
    const double cx = j.w / 2, cy = j.h / 2, rx = j.w / 2 - j.line, ry = j.h / 2 - j.line;
    j.c.ellipse(cx, cy, rx, ry, with_alpha(j.dark, 160));
    j.c.ellipse_ring(cx, cy, rx, ry, j.line * 2.4, outline);
    j.c.ellipse_ring(cx, cy, rx - j.line * 0.5, ry - j.line * 0.5, j.line * 1.4, j.main);
    // Inner rings drift with the frame so an animated portal swirls.
    for (int k = 1; k <= 2; ++k) {
        // Adding k puts the two rings out of step. The drift is at most 0.12 of rx, and the larger
        // ring is 0.72 of rx wide, so it never reaches the rim.
        const double shift = std::sin(j.frame * 0.8 + k) * rx * 0.12;
        j.c.ellipse_ring(cx + shift, cy, rx * (1 - 0.28 * k), ry * (1 - 0.22 * k), j.line, with_alpha(j.light, 200));
    }
}

void block(Job& j) {
    j.c.rect(0, 0, j.w, j.h, outline);
    // Radius 0 keeps the corners square, so blocks set side by side meet without notches.
    j.c.round_rect_gradient(j.line, j.line, j.w - j.line, j.h - j.line, 0, j.main, j.dark);
    // A grid of cells about a square each, lighter lines between them.
    const double cell = std::max(8.0, std::min(j.h, 32.0));
    // Stopping short of the last pixel keeps a grid line off the far border. At 128 by 64 the cell
    // is 32, giving vertical lines at 32, 64 and 96 and one horizontal at 32; a 32 by 32 block
    // gets none.
    for (double x = cell; x < j.w - 1; x += cell) j.c.line(x, j.line, x, j.h - j.line, std::max(1.0, j.line * 0.5), with_alpha(j.light, 120));
    for (double y = cell; y < j.h - 1; y += cell) j.c.line(j.line, y, j.w - j.line, y, std::max(1.0, j.line * 0.5), with_alpha(j.light, 120));
    j.c.rect(j.line, j.line, j.w - j.line, j.line * 2, with_alpha(j.light, 200));
}

// Frame f: f + 1 blocks side by side, each the block look on a square of the height, so
// that a row of them matches the block picture drawn once a cell.
void block_row(Job& j) {
    const int cell = static_cast<int>(j.h);
    if (cell <= 0) return;
    Canvas one(cell, cell);
    // A job for a single square cell, always at frame 0. The line width is carried over rather
    // than worked out anew, so the blocks' outlines follow the strip's measure.
    Job k{one, j.h, j.h, j.h, j.line, 0, 1, j.mark, j.main, j.light, j.dark, j.detail};
    block(k);
    // The cell is painted once and copied. A block that would not fit whole is left out, so a
    // canvas too narrow for frame + 1 blocks shows fewer of them instead of a cut one.
    for (int n = 0; n <= j.frame && (n + 1) * cell <= j.c.width(); ++n)
        for (int y = 0; y < cell; ++y)
            for (int x = 0; x < cell; ++x) j.c.put(n * cell + x, y, one.at(x, y), 1);
}

// The rows as the usual front tint shows them: each channel scaled by the tint's, as the
// drawing's colour modulation does it.
void block_row_front(Job& j) {
    // The plain row must be finished first, as the tint is applied to the pixels already on the
    // canvas.
    block_row(j);
    const Colour t = front_tint_painted;
    for (int y = 0; y < j.c.height(); ++y)
        for (int x = 0; x < j.c.width(); ++x) {
            Rgba p = j.c.at(x, y);
            if (p.a == 0) continue;
            // Multiplied before dividing, since whole-number division first would lose nearly
            // everything: 200 under a tint of 128 gives 25600 / 255 = 100. Alpha is left alone.
            p.r = static_cast<std::uint8_t>(p.r * colour_red(t) / 255);
            p.g = static_cast<std::uint8_t>(p.g * colour_green(t) / 255);
            p.b = static_cast<std::uint8_t>(p.b * colour_blue(t) / 255);
            j.c.put(x, y, p, 1);
        }
}

void button(Job& j) {
    const double r = j.s * 0.25;
    j.c.round_rect(0, 0, j.w, j.h, r, outline);
    j.c.round_rect_gradient(j.line, j.line, j.w - j.line, j.h - j.line, r * 0.8, j.light, j.main);
    j.c.round_rect(j.line * 2, j.line * 2, j.w - j.line * 2, j.h * 0.42, r * 0.6, with_alpha(rgba(255, 255, 255), 60));
    // Frames go in pairs, released then pressed. The veil comes last so that it dims the gloss and
    // the rim too; a button with one frame is never shown pressed.
    if (j.frames > 1 && j.frame % 2 == 1) j.c.round_rect(0, 0, j.w, j.h, r, with_alpha(rgba(0, 0, 0), 70));   // pressed
}

void arrow(Job& j, bool left) {
    // Shapes are laid out pointing right, and X mirrors each x for the left arrow, so both
    // directions share one set of proportions.
    auto X = [&](double x) { return left ? j.w - x : x; };
    const std::vector<Point> head{{X(j.w * 0.45), 0}, {X(j.w), j.h / 2}, {X(j.w * 0.45), j.h}};
    j.c.polygon(head, outline);
    // Mirroring swaps which edge is the smaller: at width 100, X(0) and X(50) become 100 and 50,
    // hence the min and max. The shaft runs to 0.5 while the head starts at 0.45, so no seam opens
    // between them.
    j.c.rect(std::min(X(0), X(j.w * 0.5)), j.h * 0.3, std::max(X(0), X(j.w * 0.5)), j.h * 0.7, outline);
    const double in = j.line * 1.5;
    j.c.polygon({{X(j.w * 0.45 + in), in * 2}, {X(j.w - in * 1.5), j.h / 2}, {X(j.w * 0.45 + in), j.h - in * 2}}, j.main);
    j.c.rect(std::min(X(in), X(j.w * 0.5)), j.h * 0.3 + in, std::max(X(in), X(j.w * 0.5)), j.h * 0.7 - in, j.main);
}

void star(Job& j) {
    j.c.star(j.w / 2, j.h * 0.53, j.s / 2, 0.42, outline);
    // Shrinking a star moves its slanted edges in by less than its points, so the radius drops by
    // 1.8 line widths to leave a border of visible weight.
    j.c.star(j.w / 2, j.h * 0.53, j.s / 2 - j.line * 1.8, 0.42, j.main);
    j.c.star(j.w / 2, j.h * 0.53, j.s * 0.2, 0.42, j.light);
}

void coin(Job& j) {
    const double cx = j.w / 2, cy = j.h / 2, r = j.s / 2;
    // Turning coins squash across their frames.
    const double squash = j.frames > 1 ? std::max(0.15, std::fabs(std::cos(pi * j.frame / j.frames))) : 1.0;
    // Only the horizontal radius is squashed. With 8 frames the coin is full at 0, edge-on at 4
    // and widening again up to 7; the floor of 0.15 keeps a sliver visible when the cosine reaches
    // 0.
    j.c.ellipse(cx, cy, r * squash, r, outline);
    j.c.ellipse(cx, cy, (r - j.line) * squash, r - j.line, j.main);
    j.c.ellipse_ring(cx, cy, r * 0.65 * squash, r * 0.65, j.line, j.light);
}

void lock(Job& j) {
    // The shackle is a whole ring centred on the body's top edge, so the body, painted next, hides
    // its lower half.
    j.c.ellipse_ring(j.w / 2, j.h * 0.42, j.w * 0.26, j.h * 0.3, j.line * 2.5, outline);
    j.c.round_rect(j.w * 0.12, j.h * 0.42, j.w * 0.88, j.h, j.s * 0.08, outline);
    j.c.round_rect_gradient(j.w * 0.12 + j.line, j.h * 0.42 + j.line, j.w * 0.88 - j.line, j.h - j.line, j.s * 0.06,
                            j.light, j.main);
    j.c.circle(j.w / 2, j.h * 0.68, j.s * 0.08, outline);
}

void background(Job& j) {
    j.c.round_rect_gradient(0, 0, j.w, j.h, 0, shade(j.main, -0.35), shade(j.main, -0.75));
    // Faint squares in a loose grid: enough to see the scrolling, never loud.
    const double cell = std::max(16.0, j.s / 4);
    for (double y = 0; y < j.h; y += cell)
        for (double x = 0; x < j.w; x += cell) {
            // Hashing the cell's corner stands in for a random choice: about a third of the cells
            // light up, and the same ones whenever the size is the same. Cells are at least 16
            // apart, so cutting the corner to whole numbers never makes two cells share a text.
            const std::uint32_t h = text_hash(std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y)));
            if (h % 3 == 0) j.c.rect(x + 2, y + 2, x + cell - 2, y + cell - 2, with_alpha(j.light, 18));
        }
}

void logo(Job& j) {
    const double r = j.s * 0.2;
    j.c.round_rect(0, 0, j.w, j.h, r, outline);
    j.c.round_rect_gradient(j.line, j.line, j.w - j.line, j.h - j.line, r * 0.8, j.light, j.main);
    // Slanted streaks, kept clear of the rounded ends.
    const double in = r + j.line;
    for (int k = 0; k < 6; ++k) {
        const double x = in + (j.w - 2 * in) * (k + 0.5) / 6;
        // Streaks sit a sixth of the inner width apart, and each spans at most a seventh of it
        // from foot to top, so neighbours never overlap and the outer two stay within the inset.
        const double lean = std::min(j.h * 0.25, (j.w - 2 * in) / 14);
        j.c.line(x - lean, j.h - j.line * 3, x + lean, j.line * 3, std::max(1.0, j.s * 0.06), with_alpha(j.detail, 90));
    }
}

void dot(Job& j) {
    // Fading to the same colour at zero alpha gives a soft edge, which is why this look has no
    // outline.
    j.c.circle_gradient(j.w / 2, j.h / 2, j.s / 2, j.light, with_alpha(j.main, 0));
}

void bar(Job& j) {
    const double r = j.h / 2;
    j.c.round_rect(0, 0, j.w, j.h, r, outline);
    // Taking the line width off the radius as well keeps the inner ends concentric with the outer
    // ones, so the border is even round the curve.
    j.c.round_rect_gradient(j.line, j.line, j.w - j.line, j.h - j.line, r - j.line, j.light, j.main);
}

void generic(Job& j) {
    const double aspect = j.w / std::max(1.0, j.h);
    // Shape follows proportion: 100 by 40 is 2.5 and becomes a bar, 40 by 100 is 0.4 and becomes
    // an ellipse, anything between gets the badge with a mark.
    if (aspect > 2.2) {
        bar(j);
    } else if (aspect < 0.45) {
        j.c.ellipse(j.w / 2, j.h / 2, j.w / 2, j.h / 2, outline);
        j.c.ellipse(j.w / 2, j.h / 2, j.w / 2 - j.line, j.h / 2 - j.line, j.main);
    } else {
        const double r = j.s * 0.22;
        j.c.round_rect(0, 0, j.w, j.h, r, outline);
        j.c.round_rect_gradient(j.line, j.line, j.w - j.line, j.h - j.line, r * 0.8, j.light, j.main);
        // The row picks the badge's mark and the frame moves it on, so sprites and frames differ.
        const double in = j.line * 3;
        face_pattern(j, in, in, j.w - in, j.h - in, j.mark + j.frame, j.detail);
    }
}

// Depends on the order of Look: the icon looks must come first in the enum with swing as the last
// of them. A value inserted before swing would be coloured as an icon.
bool is_icon(Look l) { return l <= Look::swing; }

// The colour of a sprite whose row gives none: a plain grey.
constexpr SpritePaint grey_paint{0, 0, 0.6};

// What draws one painter: a look, or a painter of its own.
struct PainterEntry {
    std::string_view name;
    // Tells a chosen look from the default in the next field, which entries with their own
    // function also carry.
    bool has_look = false;
    Look look = Look::generic;
    void (*own)(Frame&) = nullptr;

    constexpr explicit PainterEntry(std::string_view n) : name(n) {}
    // This constructor and the next let a painters.def line name either a Look or a function:
    // overload resolution picks the one that fits, and exactly one of has_look and own gets set.
    constexpr PainterEntry(std::string_view n, Look l) : name(n), has_look(true), look(l) {}
    constexpr PainterEntry(std::string_view n, void (*f)(Frame&)) : name(n), own(f) {}
};

// By painter number: P_NONE first, then painters.def line by line.
constexpr PainterEntry painters[] = {
    PainterEntry{"P_NONE", Look::generic},   // no painter of its own: the badge
#define PAINTER(name, how) PainterEntry{#name, how},
#include "game/art/painters/painters.def"
#undef PAINTER
};

const PainterEntry* painter_entry(int painter) {
    // Numbers outside the table give null instead of a read past its end; the callers then fall
    // back to an empty name or the generic look.
    if (painter < 0 || painter >= static_cast<int>(std::size(painters))) return nullptr;
    return &painters[painter];
}

}  // namespace

std::string_view painter_name(int painter) {
    const PainterEntry* p = painter_entry(painter);
    return p ? p->name : std::string_view{};
}

Look look_of(const SpriteInfo& sprite) {
    // An entry with its own function has no look, so it reports generic here although
    // paint_sprite_frame never draws it that way.
    if (const PainterEntry* p = painter_entry(sprite.painter); p && p->has_look) return p->look;
    return Look::generic;
}

void paint_sprite_frame(const SpriteInfo& sprite, int frame, Canvas& canvas) {
    // Cleared before anything else, because the looks leave pixels untouched where they draw
    // nothing and an earlier picture would show through.
    canvas.clear();
    if (canvas.width() <= 0 || canvas.height() <= 0) return;
    const int frames = std::max(1, sprite.frames);
    // Wraps in both directions. The % operator keeps the sign, so -1 of 4 frames gives -1, then 3
    // after adding 4, and the second % brings frames that were not negative back into range.
    frame = ((frame % frames) + frames) % frames;
    // These painters pick their own colours, so the sprite's paint is not consulted and the
    // function returns before the palette is made.
    if (const PainterEntry* p = painter_entry(sprite.painter); p && p->own) {
        Frame f{canvas, static_cast<double>(canvas.width()), static_cast<double>(canvas.height()), frame, frames};
        p->own(f);
        return;
    }
    const Look look = look_of(sprite);
    const SpritePaint& paint = sprite.paint.given ? sprite.paint : grey_paint;

    double hue = paint.hue;
    if (is_icon(look)) {
        // Each icon frame its own colour, spaced round the wheel so neighbours never match.
        hue = hue + frame * golden;
    } else if (look == Look::generic && frames > 1) {
        // A gentler step than the icons get, so the frames differ but stay related. For the
        // remaining looks the hue stays put across frames, since there a change would flicker.
        hue += frame * 0.08;
    }
    const Rgba main = hsv(hue, paint.saturation, paint.value);
    // Filled by position, so the values must keep the order of Job's fields. Icons take their
    // detail from the opposite side of the wheel at a fixed strength, which gives even a grey icon
    // a coloured face; other looks use a paler main.
    Job j{canvas,
          static_cast<double>(canvas.width()),
          static_cast<double>(canvas.height()),
          static_cast<double>(std::min(canvas.width(), canvas.height())),
          std::max(1.0, std::min(canvas.width(), canvas.height()) / 16.0),
          frame,
          frames,
          paint.mark,
          main,
          shade(main, 0.35),
          shade(main, -0.55),
          is_icon(look) ? hsv(hue + 0.5, 0.7, 1.0) : shade(main, 0.6)};
    if (look == Look::hazard) j.dark = rgba(20, 20, 28), j.main = rgba(200, 40, 60);

    // There is no default, so a compiler that warns about unhandled enumerators can point out a
    // new Look; without a case here it would leave the canvas empty.
    switch (look) {
        case Look::cube: cube(j); break;
        case Look::ship: ship(j); break;
        case Look::ball: ball(j); break;
        case Look::ufo: ufo(j); break;
        case Look::wave: wave(j); break;
        case Look::robot: robot(j); break;
        case Look::spider: spider(j); break;
        case Look::swing: swing(j); break;
        case Look::hazard: hazard(j); break;
        case Look::saw: saw(j); break;
        case Look::orb: orb(j); break;
        case Look::pad: pad(j); break;
        case Look::portal: portal(j); break;
        case Look::block: block(j); break;
        case Look::block_row: block_row(j); break;
        case Look::block_row_front: block_row_front(j); break;
        case Look::button: button(j); break;
        case Look::arrow: arrow(j, false); break;
        case Look::arrow_left: arrow(j, true); break;
        case Look::star: star(j); break;
        case Look::coin: coin(j); break;
        case Look::lock: lock(j); break;
        case Look::background: background(j); break;
        case Look::logo: logo(j); break;
        case Look::dot: dot(j); break;
        case Look::bar: bar(j); break;
        case Look::generic: generic(j); break;
    }
}

}  // namespace ritmo
