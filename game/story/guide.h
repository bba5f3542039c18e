// game/story/guide.h
// The story guide O_MIREL: a figure with a speech balloon that shows a one-word hint
// chosen by its own x, and leaves a trail of squares while particles are on.
#pragma once

#include <string_view>

#include "engine/core/instance.h"

namespace ritmo {

// The hint word at x in the language (1 Spanish, any other value English); "" at an x
// the table does not hold.
std::string_view guide_hint(double x, double lenguaje);

class O_MIREL : public Kind<O_MIREL, Instance> {
public:
    void on_step() override;
    void on_timer(int n) override;
    void on_draw() override;
};

}  // namespace ritmo
