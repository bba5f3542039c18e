// game/visuals/element_effects.h
// What the speed changers, orbs and pads bring into play beside the ring and the glow:
// the flame of the rise and the dash, and the decorative particles that a speed changer
// clears. Each decides from the graphics settings whether it shows.
#pragma once

#include <optional>

#include "engine/core/instance.h"

namespace ritmo {

// The flame of the rise and the dash, one at a time: it burns at the runner's x in the
// theme colour, pointing by the speed, the direction, the mode and the gravity, and goes
// out when the body moves normally again at a speed other than 0.
class O_FLAMITA_XD : public Kind<O_FLAMITA_XD, Instance> {
public:
    void on_create() override;
    void on_step() override;
};

// The element emitters' burst particle: it shrinks, turns and fades until it is gone.
class O_PARTICULA_ACTS : public Kind<O_PARTICULA_ACTS, Instance> {
public:
    void on_create() override;
    void on_step() override;
};

// What the short-lived decorations share: they fade to nothing in a few steps, and
// nothing reads them, so destroying one at any time is harmless.
class FadingParticle : public Instance {
public:
    void on_create() override;
    void on_step() override;
};

// The path particle and the speed particle.
class O_PARTICULITAS_PATHS : public Kind<O_PARTICULITAS_PATHS, FadingParticle> {};
class O_PARTICULA_VELOCIDAD : public Kind<O_PARTICULA_VELOCIDAD, FadingParticle> {};

// The flame's heading, in degrees: nothing for a direction, mode or gravity outside the
// ones it knows, when it keeps the heading it had.
std::optional<double> flame_heading(double velocidad, double dimension, double modo, double gravedad);

}  // namespace ritmo
