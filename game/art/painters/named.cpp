#include "game/art/painters/named.h"

#include <algorithm>
#include <cmath>

#include "game/art/painters/lettering.h"

namespace ritmo::paint {

namespace {

// A heavy dark curtain: two halves meeting in the middle, with folds. `closed` is the
// share of the width they cover, 0 to 1.
void curtain(Frame& f, double closed) {
    closed = std::clamp(closed, 0.0, 1.0);
    const double half = f.w / 2 * closed;
    if (half <= 0) return;
    const Rgba cloth = rgba(14, 12, 22), fold = rgba(34, 28, 48);
    f.c.rect(0, 0, half, f.h, cloth);
    f.c.rect(f.w - half, 0, f.w, f.h, cloth);
    // Folds bunch up as the halves draw back: the same count over less cloth.
    for (int k = 1; k <= 3; ++k) {
        const double x = half * k / 4;
        f.c.line(x, 0, x, f.h, std::max(0.6, half / 12), fold);
        f.c.line(f.w - x, 0, f.w - x, f.h, std::max(0.6, half / 12), fold);
    }
}

}  // namespace

void curtain_open(Frame& f) { curtain(f, 1 - static_cast<double>(f.frame) / std::max(1, f.frames)); }

void curtain_close(Frame& f) { curtain(f, static_cast<double>(f.frame) / std::max(1, f.frames - 1)); }

void solid_white(Frame& f) { f.c.clear(rgba(255, 255, 255)); }

namespace {

void spanish_flag(Frame& f) {
    f.c.rect(0, 0, f.w, f.h, rgba(170, 21, 27));
    f.c.rect(0, f.h / 4, f.w, f.h * 3 / 4, rgba(241, 191, 0));
}

void english_flag(Frame& f) {
    // The crosses of the British flag, drawn plainly.
    const Rgba blue = rgba(1, 33, 105), red = rgba(200, 16, 46), white = rgba(255, 255, 255);
    const double s = std::min(f.w, f.h);
    f.c.rect(0, 0, f.w, f.h, blue);
    f.c.line(0, 0, f.w, f.h, s * 0.2, white);
    f.c.line(f.w, 0, 0, f.h, s * 0.2, white);
    f.c.line(0, 0, f.w, f.h, s * 0.07, red);
    f.c.line(f.w, 0, 0, f.h, s * 0.07, red);
    f.c.rect(f.w / 2 - s * 0.17, 0, f.w / 2 + s * 0.17, f.h, white);
    f.c.rect(0, f.h / 2 - s * 0.17, f.w, f.h / 2 + s * 0.17, white);
    f.c.rect(f.w / 2 - s * 0.1, 0, f.w / 2 + s * 0.1, f.h, red);
    f.c.rect(0, f.h / 2 - s * 0.1, f.w, f.h / 2 + s * 0.1, red);
}

}  // namespace

void flag_frame(Frame& f) {
    // A flag on a thin dark border, so it reads on any background.
    Canvas inner(std::max(0, static_cast<int>(f.w) - 6), std::max(0, static_cast<int>(f.h) - 6));
    Frame fi{inner, static_cast<double>(inner.width()), static_cast<double>(inner.height()), f.frame, f.frames};
    if (f.frame % 2 == 0) spanish_flag(fi);
    else english_flag(fi);
    f.c.round_rect(0, 0, f.w, f.h, 6, rgba(16, 16, 24));
    for (int y = 0; y < inner.height(); ++y)
        for (int x = 0; x < inner.width(); ++x) {
            const Rgba p = inner.at(x, y);
            f.c.put(x + 3, y + 3, p, p.a / 255.0 > 0 ? 1.0 : 0.0);
        }
}

void language_title(Frame& f) {
    const char* text = f.frame % 2 == 0 ? "Elige tu idioma" : "Choose your language";
    lettering(f.c, text, f.w / 2, f.h / 2, f.h * 0.62, f.w * 0.96, rgba(255, 255, 255), Face::bold, std::max(1.0, f.h / 24));
}

void splash_logo(Frame& f) {
    const double r = std::min(f.w, f.h) * 0.18;
    f.c.round_rect(0, 0, f.w, f.h, r, rgba(10, 10, 18));
    f.c.round_rect_gradient(4, 4, f.w - 4, f.h - 4, r * 0.9, rgba(40, 36, 70), rgba(16, 14, 30));
    // A pulse line under the name: the game is about the beat.
    const double base = f.h * 0.78;
    std::vector<Point> wave;
    for (int i = 0; i <= 40; ++i) {
        const double x = f.w * (0.12 + 0.76 * i / 40.0);
        const double beat = std::exp(-std::pow((i % 10) - 5, 2) / 2.0);
        wave.push_back({x, base - beat * f.h * 0.08 * std::sin(i * pi / 5 + 1)});
    }
    for (std::size_t i = 0; i + 1 < wave.size(); ++i)
        f.c.line(wave[i].x, wave[i].y, wave[i + 1].x, wave[i + 1].y, std::max(1.5, f.h / 60), rgba(255, 90, 170));
    lettering(f.c, "ritmo", f.w / 2, f.h * 0.42, f.h * 0.5, f.w * 0.8, rgba(255, 255, 255), Face::bold, std::max(2.0, f.h / 40));
}

}  // namespace ritmo::paint
