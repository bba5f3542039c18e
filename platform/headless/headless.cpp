#include "platform/headless/headless.h"

namespace ritmo {

void HeadlessBackend::step() {
    const std::uint64_t next = world_.step_count() + 1;
    world_.set_input(frames_.world_frame(world_, script_.input_for(next)));
    world_.step();
    // No device mirrors the voices here, so what a window would play is dropped at once:
    // kept, it would grow by the hundred stops the menus ask for every step.
    world_.audio().take_events();
    for (auto& [at, f] : after_)
        if (at == world_.step_count()) f(world_);
}

DrawList HeadlessBackend::overlay() const {
    DrawList list;
    frames_.draw(world_, list);
    return list;
}

void HeadlessBackend::run(std::uint64_t steps) {
    for (std::uint64_t i = 0; i < steps && !world_.game_ended(); ++i) step();
}

}  // namespace ritmo
