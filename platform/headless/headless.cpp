#include "platform/headless/headless.h"

namespace ritmo {

void HeadlessBackend::step() {
    const std::uint64_t next = world_.step_count() + 1;
    world_.set_input(script_.input_for(next));
    world_.step();
    for (auto& [at, f] : after_)
        if (at == world_.step_count()) f(world_);
}

void HeadlessBackend::run(std::uint64_t steps) {
    for (std::uint64_t i = 0; i < steps && !world_.game_ended(); ++i) step();
}

}  // namespace ritmo
