// game/visuals/body_effects.h
// The effects the vehicle bodies leave: the ray flash at a new body, the trail ghosts
// behind it and the white trail squares it sprays. Each decides from the graphics
// settings whether it shows.
#pragma once

#include "engine/core/instance.h"

namespace ritmo {

// Ray flash: fades in, then out, at a random heading; gone in about 42 steps at 60 steps
// per second and 22 at 30.
class O_RAYITO_XD : public Kind<O_RAYITO_XD, Instance> {
public:
    double phase = 0;   // 0 fading in, 1 fading out

    void on_create() override;
    void on_step() override;
    void fields(FieldVisitor& v) { v.field("phase", phase); }
};

// Trail ghost: a black silhouette of the vehicle's icon where the body stood, fading and
// shrinking until it is gone.
class O_ESTELA_XD : public Kind<O_ESTELA_XD, Instance> {
public:
    void on_create() override;
    void on_step() override;
};

// White trail square: drifts in a compass direction and fades by 0.02 a step.
class o_cuadrado_blanco_2 : public Kind<o_cuadrado_blanco_2, Instance> {
public:
    void on_create() override;
    void on_step() override;
};

// Tinted trail square: the theme's colour, drifting back against the run in auto-run
// levels; it shows only while particles are off and is gone when its timer 0 fires.
class o_cuadrado_blanco_xddd : public Kind<o_cuadrado_blanco_xddd, Instance> {
public:
    void on_create() override;
    void on_timer(int n) override;
};

}  // namespace ritmo
