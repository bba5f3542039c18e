/*
 * Paints a particle picture in memory from formulas. particle_image turns the shape number into an
 * enumerator and visits the pixels; alpha_at gives each pixel's opacity from its distance and
 * angle about the centre, mostly by passing a signed distance to edge, which softens the outline
 * over one pixel. The colour stays white throughout, so just the alpha byte differs between
 * shapes.
 */
#include "platform/sdl/particle_images.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/draw/particles.h"

namespace ritmo {

namespace {

constexpr double pi = 3.14159265358979323846;

// Coverage of a shape from its signed distance (negative inside) at a pixel.
double edge(double distance) { return std::clamp(0.5 - distance, 0.0, 1.0); }

// A small fixed noise for the cloud and smoke pictures.
double lumpy(double x, double y) {
    double v = 0;
    // The sum stays within 1 + 1/2 + 1/3, about 1.83 either way, so the cloud's rim of 24 + 5 *
    // lumpy lies between roughly 15 and 33.
    for (int k = 1; k <= 3; ++k)
        v += std::sin(x * 0.21 * k + k * 1.7) * std::cos(y * 0.17 * k + k * 0.9) / k;
    return v;
}

double alpha_at(ParticleShape shape, double x, double y) {
    const double c = particle_image_size / 2.0;
    const double dx = x - c, dy = y - c, r = std::hypot(dx, dy);
    const double a = std::atan2(dy, dx);
    switch (shape) {
        case ParticleShape::pixel: return (std::fabs(dx) < 2 && std::fabs(dy) < 2) ? 1 : 0;
        case ParticleShape::disk: return edge(r - 30);
        case ParticleShape::square: return edge(std::max(std::fabs(dx), std::fabs(dy)) - 28);
        case ParticleShape::line: return edge(std::fabs(dy) - 2) * edge(std::fabs(dx) - 30);
        case ParticleShape::star: {
            // |cos(2.5a)| peaks every 72 degrees, giving five arms: the reach is 30 at a = 0 and
            // falls to 12 at 36 degrees.
            const double arm = 12 + 18 * std::pow(std::fabs(std::cos(a * 2.5)), 6);
            return edge(r - arm);
        }
        case ParticleShape::circle: return edge(std::fabs(r - 27) - 2.5);
        case ParticleShape::ring: return edge(std::fabs(r - 24) - 6) * (0.6 + 0.4 * (1 - std::fabs(r - 24) / 6));
        case ParticleShape::sphere: return std::clamp(1 - r / 31, 0.0, 1.0);
        case ParticleShape::flare: return std::clamp(std::pow(std::max(0.0, 1 - r / 32), 3) * 1.4, 0.0, 1.0);
        case ParticleShape::spark: {
            const double across = std::min(std::fabs(dx), std::fabs(dy));
            return std::clamp((1 - r / 32) * edge(across - 1.5) + std::max(0.0, 1 - r / 8), 0.0, 1.0);
        }
        case ParticleShape::explosion: {
            // The noise is sampled around a circle of radius 20, not by the angle itself, so the
            // rim joins up where atan2 jumps from pi to -pi.
            const double rim = 22 + 6 * lumpy(std::cos(a) * 20, std::sin(a) * 20);
            return edge(r - rim) * std::clamp(0.5 + 0.5 * (1 - r / 32), 0.0, 1.0);
        }
        case ParticleShape::cloud:
        case ParticleShape::smoke: {
            const double rim = 24 + 5 * lumpy(x, y);
            const double soft = shape == ParticleShape::smoke ? 0.6 : 0.85;
            return std::clamp((rim - r) / 10, 0.0, 1.0) * soft;
        }
        case ParticleShape::snow: {
            double v = 0;
            for (int k = 0; k < 3; ++k) {
                const double t = k * pi / 3;
                const double along = dx * std::cos(t) + dy * std::sin(t);
                const double across = -dx * std::sin(t) + dy * std::cos(t);
                // Taking the greatest of the three bars, not their sum, keeps the crossing at the
                // centre from passing 1.
                v = std::max(v, edge(std::fabs(across) - 1.6) * edge(std::fabs(along) - 28));
            }
            return std::max(v, edge(r - 5));
        }
    }
    return edge(r - 30);
}

}  // namespace

RgbaImage particle_image(int shape) {
    const auto s = (shape >= 0 && shape <= static_cast<int>(ParticleShape::snow)) ? static_cast<ParticleShape>(shape)
                                                                                   : ParticleShape::disk;
    RgbaImage img(particle_image_size, particle_image_size);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            std::uint8_t* p = &img.pixels[(static_cast<std::size_t>(y) * img.width + x) * 4];
            p[0] = p[1] = p[2] = 255;
            // Sampling at pixel centres keeps the grid symmetric about 32. Each shape's alpha
            // stays within 0 to 1, so the rounded product fits a byte.
            p[3] = static_cast<std::uint8_t>(std::lround(alpha_at(s, x + 0.5, y + 0.5) * 255));
        }
    return img;
}

}  // namespace ritmo
