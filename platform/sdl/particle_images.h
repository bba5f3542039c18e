// platform/sdl/particle_images.h
// The built-in particle pictures: white shapes on a 64-pixel square whose alpha is the
// shape, tinted by each particle's colour when drawn. No SDL here.
#pragma once

#include "platform/sdl/png_file.h"

namespace ritmo {

inline constexpr int particle_image_size = 64;

// One of the ParticleShape values; an unknown one gives the disk.
RgbaImage particle_image(int shape);

}  // namespace ritmo
