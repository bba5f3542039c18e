// game/visuals/ambient.h
// The slow spinning particles that float in the view during play, and the anchor that
// keeps a fixed lead on the runner. Decoration only: nothing reads them.
#pragma once

#include "engine/core/instance.h"

namespace ritmo {

// What the two twin kinds of view particle share. With particles off it is gone at once.
class ViewParticle : public Instance {
public:
    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
};

class particula_view_xdd : public Kind<particula_view_xdd, ViewParticle> {};
class particula_view_xdd2 : public Kind<particula_view_xdd2, ViewParticle> {};

// Particle anchor: 600 px ahead of the runner (behind it running left), at its height.
class O_CREA_PARTICULA : public Kind<O_CREA_PARTICULA, Instance> {
public:
    void on_step() override;
};

}  // namespace ritmo
