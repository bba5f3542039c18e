// The robot's pictures: a square head with a visor on two legs that stride over the
// frames, on foot and in flight. Unlike the icons of a choice, every frame has the same
// colours, so the walk shows as motion and not as a flicker.
#include <algorithm>
#include <cmath>

#include "game/art/painters/named.h"

namespace ritmo::paint {

namespace {

const Rgba outline = rgba(14, 14, 22);
const Rgba body_top = rgba(250, 214, 70), body_bottom = rgba(222, 140, 30);
const Rgba visor = rgba(40, 220, 240);

void robot(Frame& f, bool flying) {
    Canvas& c = f.c;
    const double w = f.w, h = f.h, line = std::max(1.0, std::min(w, h) / 16);
    // One stride over the frames: the legs swing forward and back in turn.
    const double phase = 2 * pi * f.frame / std::max(1, f.frames);
    const double swing = std::sin(phase) * w * 0.1;
    const double hip = h * 0.6, foot = h - line;
    if (flying) {
        // The jet: a flame below each foot, flickering with the stride.
        const double flame = h * (0.12 + 0.04 * std::cos(phase));
        for (double side : {-1.0, 1.0}) {
            const double fx = w / 2 + side * w * 0.2;
            c.polygon({{fx - w * 0.08, foot - line}, {fx + w * 0.08, foot - line}, {fx, std::min(h, foot + flame)}},
                      rgba(255, 120, 30, 220));
        }
    }
    c.line(w * 0.38, hip, w * 0.32 + swing, foot, line * 2.6, outline);
    c.line(w * 0.62, hip, w * 0.68 - swing, foot, line * 2.6, outline);
    const double r = w * 0.07;
    c.round_rect(w * 0.12, h * 0.04, w * 0.88, hip + line, r, outline);
    c.round_rect_gradient(w * 0.12 + line, h * 0.04 + line, w * 0.88 - line, hip, r * 0.6, body_top, body_bottom);
    c.round_rect(w * 0.26, h * 0.18, w * 0.78, h * 0.34, r * 0.5, outline);
    c.round_rect(w * 0.26 + line * 0.7, h * 0.18 + line * 0.7, w * 0.78 - line * 0.7, h * 0.34 - line * 0.7, r * 0.3,
                 visor);
    c.rect(w * 0.3, h * 0.44, w * 0.7, h * 0.44 + line * 1.4, outline);
}

}  // namespace

void robot_walk(Frame& f) { robot(f, false); }
void robot_flight(Frame& f) { robot(f, true); }

}  // namespace ritmo::paint
